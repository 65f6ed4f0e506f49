#pragma once
// Every JSON file the engine reads as a document (scene files, templates, product.json, sprite
// sheets, plain records) goes through here: nesting deeper than kMaxDepth is refused before it
// reaches a recursive reader, and every error names the file and the place in it.

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/JsonParser.h"

namespace platform::json {

// A JSON text that could not be read: `source` (the file as messages name it), where in the
// document the reader stopped, and why.
class DocumentError : public std::runtime_error {
public:
    // One step from the root to the place: a member's key or an item's index. `id` is the "id"
    // member of the object at this step, when it was read before the fault.
    struct Step {
        std::string key;
        std::ptrdiff_t index = -1;
        std::string id;
    };

    DocumentError(std::string source, std::vector<Step> where, std::string reason);

    const std::string& source() const { return source_; }
    const std::vector<Step>& where() const { return where_; }
    const std::string& reason() const { return reason_; }
    // The place as a JSON pointer ("/objects/0/components/1/speed"); empty for the root.
    std::string pointer() const;

private:
    std::string source_;
    std::vector<Step> where_;
    std::string reason_;
};

// Parses `text`; throws DocumentError. `source` names it in messages.
nlohmann::ordered_json parseDocument(std::string_view text, const std::string& source);
nlohmann::json parseUnorderedDocument(std::string_view text, const std::string& source);

// The whole file as bytes; nothing when there is no such file. Any other failure throws
// DocumentError with the system's reason (a folder, unreadable, a loop of symbolic links);
// `source` names the file in messages. A file that is not a regular file, or is larger than
// limits::kMaxContentFileBytes, is refused before a byte is read (a FIFO does not block).
std::optional<std::string> readDocumentFile(const std::filesystem::path& path, const std::string& source);

}  // namespace platform::json
