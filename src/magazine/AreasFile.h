#pragma once
// The areas file of a spread ("Page4.json": {"Areas": [{"Rect": {...}, "Metadata": "4_1"}]}):
// reading it with every fault named by its member, and writing it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "magazine/VirtualRevistArea.h"

namespace AreasFile {

// The areas of the text, or nothing with `error` set to the first fault and the member it is in
// ("Areas[1].Rect.width: a size must not be negative").
std::optional<VirtualRevistAreas> read(std::string_view text, std::string* error);
// The areas of a file, as read() gives them; nothing either with `error` set as read() sets it,
// or, for a file that cannot be read at all (larger than the content-file cap, not a regular
// file), with `unreadable` set to why, naming no member. Never reads more than the cap.
std::optional<VirtualRevistAreas> readFile(const std::filesystem::path& file, std::string* error,
                                           std::string* unreadable);
// The text of an areas file.
std::string write(const VirtualRevistAreas& areas);

}  // namespace AreasFile
