#pragma once
// The areas file of a spread ("Page4.json": {"Areas": [{"Rect": {...}, "Metadata": "4_1"}]}):
// reading it with every fault named by its member, and writing it.

#include <optional>
#include <string>
#include <string_view>

#include "magazine/VirtualRevistArea.h"

namespace AreasFile {

// The areas of the text, or nothing with `error` set to the first fault and the member it is in
// ("Areas[1].Rect.width: a size must not be negative").
std::optional<VirtualRevistAreas> read(std::string_view text, std::string* error);
// The text of an areas file.
std::string write(const VirtualRevistAreas& areas);

}  // namespace AreasFile
