#pragma once
// The parts of a field path as scene errors name it, for the content checker's reading and hints.

#include <cstddef>
#include <string>
#include <vector>

namespace platform::detail {

// "components[0].Type.list[2].x" -> components, [0], Type, list, [2], x.
inline std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char ch : path) {
        if (ch == '.' || ch == '[') {
            if (!part.empty()) parts.push_back(part);
            part = ch == '[' ? "[" : "";
        } else {
            part += ch;
            if (ch == ']') {
                parts.push_back(part);
                part.clear();
            }
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

inline bool isIndex(const std::string& part) { return part.size() > 2 && part.front() == '[' && part.back() == ']'; }
inline std::size_t indexOf(const std::string& part) { return std::stoul(part.substr(1, part.size() - 2)); }

}  // namespace platform::detail
