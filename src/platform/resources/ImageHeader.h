#pragma once
// The size an image file declares, read from its header without decoding it (PNG and JPEG).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

struct ImageSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// The size in a PNG's IHDR or a JPEG's frame header; nothing for other or truncated data.
std::optional<ImageSize> declaredImageSize(std::string_view head);

// Throws std::runtime_error naming `file` when `size` is beyond the caps of ContentLimits.h.
void checkImageSize(const std::filesystem::path& file, ImageSize size);

// Reads the start of `file` and checks the size it declares; files of other formats pass here
// and are checked once decoded.
void checkImageFile(const std::filesystem::path& file);

}  // namespace platform
