/*
 * Turns the text of a download list into file names and byte sizes, refusing it whole at the first
 * fault. readDownloadList walks the numbered members and passes each name through isPlainFileName
 * and each size through digits before storing either. The entries grow in a local value, so a
 * throw hands the caller nothing partial.
 */
#include "video/IDownloadList.h"

#include <limits>
#include <stdexcept>

#include "platform/json/JsonParser.h"
#include "platform/storage/Files.h"
#include "platform/storage/Folders.h"
#include "platform/storage/PreferenceStore.h"

namespace VetraUtils::Video {

namespace {

// Folds ASCII letters only, whatever the locale; other bytes stay as they are.
std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool endsWith(std::string_view s, std::string_view end) {
    // The length test comes first because the subtraction is unsigned and would wrap for a shorter
    // name.
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// A whole number of bytes from its decimal digits; none when it is not one or does not fit.
std::optional<std::int64_t> digits(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        // Signs, points and exponents fail here too, so "-1", "1.5" and "1e3" are all refused.
        if (c < '0' || c > '9') return std::nullopt;
        const int d = c - '0';
        // Tested before multiplying, as signed overflow is undefined. With value
        // 922337203685477580, the digit 7 gives the limit 922337203685477580 and passes; 8 gives
        // 922337203685477579 and is refused.
        if (value > (std::numeric_limits<std::int64_t>::max() - d) / 10) return std::nullopt;
        value = value * 10 + d;
    }
    return value;
}

}  // namespace

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    const std::string l = lower(name);
    // The program's own names in the data folder: its write probe and its sub-folders.
    using platform::storage::Folders;
    if (l == lower(Folders::kWriteProbe) || l == lower(Folders::kDocumentsFolder) || l == lower(Folders::kAppDataFolder))
        return false;
    if (l == "list.json" || endsWith(l, ".sav") || endsWith(l, ".part")) return false;
    // Searching back from position 0 can match only at the start, so this compares a prefix and
    // not the whole name.
    if (l.rfind(platform::storage::PreferenceStore::kFileName, 0) == 0) return false;
    if (platform::storage::Files::isTempFileName(name)) return false;
    return true;
}

DownloadListEntries readDownloadList(std::string_view json) {
    platform::json::NodePtr root;
    try {
        root = platform::json::parse(json);
    } catch (const std::exception& e) {
        throw std::invalid_argument(std::string("not JSON: ") + e.what());
    }
    if (!root->isObject()) throw std::invalid_argument("the list is not a JSON object");
    DownloadListEntries out;
    // With file0, file1 and file3 the gap at file2 ends the loop after two entries. An object
    // without file0 gives an empty list, not an error.
    for (std::size_t n = 0;; ++n) {
        const std::string key = "file" + std::to_string(n);
        auto entry = root->get(key);
        if (!entry) break;
        if (!entry->isObject()) throw std::invalid_argument(key + " is not an object");
        auto name = entry->get("name");
        if (!name || !name->isString()) throw std::invalid_argument(key + ".name is not a text");
        if (!isPlainFileName(name->value()))
            throw std::invalid_argument(key + ".name is not a plain file name of the data folder");
        auto size = entry->get("size");
        if (!size || (size->kind() != platform::json::Kind::Number && !size->isString()))
            throw std::invalid_argument(key + ".size is not a number");
        auto bytes = digits(size->value());
        if (!bytes)
            throw std::invalid_argument(key + ".size is not a whole number of bytes: " + size->value());
        out.names.push_back(name->value());
        out.sizes.push_back(*bytes);
    }
    return out;
}

}  // namespace VetraUtils::Video
