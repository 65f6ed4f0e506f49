#pragma once
// What the content checker found: every fault, each naming file, object and field, in the order
// found and each once.

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace platform {

struct ContentIssue {
    enum class Level { Warning, Error };
    Level level = Level::Error;
    std::string file, object, field, message;
    // "file: object 'o': field 'f': message", the form scene errors take when a run stops
    // ("product.json: member 'm': message" for the product's settings).
    std::string text() const;
    // The line `magazine --check` prints, in the form of a compiler's diagnostics so that editors
    // can jump to the file: "file: error: object 'o': field 'f': message".
    std::string line() const;
};

class ContentReport {
public:
    void error(std::string file, std::string object, std::string field, std::string message);
    void warning(std::string file, std::string object, std::string field, std::string message);
    // Adds an issue unless the same one is already there.
    void add(ContentIssue issue);
    const std::vector<ContentIssue>& issues() const { return issues_; }
    std::size_t errors() const;
    std::size_t warnings() const;

private:
    std::vector<ContentIssue> issues_;
    std::set<std::string> seen_;
};

}  // namespace platform
