/*
 * Reads the pixel size an image declares from its leading bytes and refuses images beyond the size
 * caps before anything is decoded. checkImageFile loads the head of the file, declaredImageSize
 * tries PNG and then JPEG on it, and checkImageSize throws when the result is too large. Data in
 * which neither parser finds a size passes without an error.
 */
#include "platform/resources/ImageHeader.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/json/ContentLimits.h"

namespace platform {
namespace {

// The caller must have checked that `at + count` lies within `bytes`. Going through unsigned char
// keeps bytes from 0x80 up from turning negative: 00 00 02 80 gives 2 * 256 + 128 = 640.
std::int64_t bigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::int64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::optional<ImageSize> pngSize(std::string_view head) {
    // Signature, then the first chunk, which must be IHDR: length, type, width, height.
    if (head.size() < 24 || head.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8) ||
        head.substr(12, 4) != "IHDR")
        return std::nullopt;
    return ImageSize{bigEndian(head, 16, 4), bigEndian(head, 20, 4)};
}

// Walks the marker segments from the start of the file until a frame header turns up. Running out
// of bytes or meeting something that is not a marker gives no size.
std::optional<ImageSize> jpegSize(std::string_view head) {
    if (head.size() < 4 || static_cast<unsigned char>(head[0]) != 0xFF || static_cast<unsigned char>(head[1]) != 0xD8)
        return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= head.size()) {
        if (static_cast<unsigned char>(head[at]) != 0xFF) return std::nullopt;
        const unsigned marker = static_cast<unsigned char>(head[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // These markers stand alone, with no length field after them, so only their two bytes are
        // skipped.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        const auto length = static_cast<std::size_t>(bigEndian(head, at + 2, 2));
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) return std::nullopt;
        // Start of frame (every coding but the huffman table, arithmetic conditioning and JPG markers).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (at + 9 > head.size()) return std::nullopt;
            // After the marker and length comes one byte of sample precision, then the height
            // before the width.
            return ImageSize{bigEndian(head, at + 7, 2), bigEndian(head, at + 5, 2)};
        }
        // A segment at 2 with length 16 puts the next marker at 2 + 2 + 16 = 20.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageSize> declaredImageSize(std::string_view head) {
    if (auto png = pngSize(head)) return png;
    return jpegSize(head);
}

void checkImageSize(const std::filesystem::path& file, ImageSize size) {
    // The sides are tested first: two 32-bit PNG sides could overflow the product, which is
    // reached only once both are within the cap.
    if (size.width > limits::kMaxImageSide || size.height > limits::kMaxImageSide ||
        size.width * size.height > limits::kMaxImagePixels)
        throw std::runtime_error(file.string() + ": the image is " + std::to_string(size.width) + " x " +
                                 std::to_string(size.height) + " pixels, more than the cap of " +
                                 std::to_string(limits::kMaxImageSide) + " pixels a side and " +
                                 std::to_string(limits::kMaxImagePixels) + " pixels in all");
}

void checkImageFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // JPEG headers can carry large metadata segments before the frame header.
    std::string head(256 * 1024, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than the buffer ends the read early; cutting to the bytes received keeps the
    // zero filling from being parsed as image data.
    head.resize(static_cast<std::size_t>(in.gcount()));
    if (auto size = declaredImageSize(head)) checkImageSize(file, *size);
}

}  // namespace platform
