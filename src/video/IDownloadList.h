#pragma once
// The reader of the download list, "list.json": a JSON object whose members "file0", "file1", ...
// (numbered from 0 without gaps; reading stops at the first missing one) each describe one file
// as {"name": "a.mp4", "size": 1234}. The size is a JSON number or a string of decimal digits.
//
// A list is read only when it is valid as a whole: the root an object, every numbered member an
// object with a plain file name (isPlainFileName) and a size that is a whole number from 0 to the
// largest 64-bit one. Anything else is refused with std::invalid_argument saying which member is
// wrong, and the list read before stays as it was.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace VetraUtils::Video {

// What a valid list holds, index for index.
struct DownloadListEntries {
    std::vector<std::string> names;
    std::vector<std::int64_t> sizes;
};

// Reads a list text; std::invalid_argument when it is not a valid list.
DownloadListEntries readDownloadList(std::string_view json);

// Whether a listed name may become a file of the persistent data folder: not empty, not "." or
// "..", without "/", "\", ":" or a control character, and none of the folder's own files: not
// "list.json", no save file (".sav"), not the preference store, not a download in progress
// (".part") or a temporary file of an atomic write (letters compared without case).
bool isPlainFileName(std::string_view name);

}  // namespace VetraUtils::Video

class IDownloadList : public platform::Component {
public:
    virtual std::vector<std::string> getFileNames() = 0;
    virtual std::vector<std::int64_t> getFileSizez() = 0;
    // Replaces the names and sizes with those of the list text; std::invalid_argument (and
    // nothing replaced) when the text is not a valid list.
    virtual void parse(const std::string& json) = 0;
};
