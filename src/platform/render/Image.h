#pragma once
// An image in memory: width x height pixels of RGBA bytes, rows from the top, as a PNG file
// holds them. Screenshots and captures are images; textures are made from them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/Color.h"

namespace platform {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// A plain value: any thread may use its own image.
class Image {
public:
    // An empty image (0 x 0).
    Image() = default;
    // width x height pixels of `fill`.
    Image(int width, int height, Rgba fill = {});

    // The width in pixels.
    int width() const { return width_; }
    // The height in pixels.
    int height() const { return height_; }
    // Whether it has no pixels.
    bool empty() const { return width_ == 0 || height_ == 0; }

    // (x, y) from the top-left corner, as in the file.
    // std::out_of_range outside the image.
    Rgba pixel(int x, int y) const;
    // Sets a pixel; std::out_of_range outside the image.
    void setPixel(int x, int y, Rgba value);
    // (x, y) in screen coordinates: from the bottom-left corner, y up.
    Rgba screenPixel(int x, int y) const { return pixel(x, height_ - 1 - y); }

    // The pixels row by row from the top.
    const std::vector<Rgba>& pixels() const { return pixels_; }
    std::vector<Rgba>& pixels() { return pixels_; }

    // Reads a PNG, JPEG or BMP; std::runtime_error naming the file when it cannot be read.
    static Image loadFile(const std::filesystem::path& file);
    // Writes the image as a PNG; std::runtime_error naming the file when it cannot.
    void savePng(const std::filesystem::path& file) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<Rgba> pixels_;
};

// How far two images are apart: the largest difference of any channel of any pixel, and the
// number of pixels differing by more than `tolerance`. Images of different sizes differ in
// every pixel.
struct ImageDifference {
    int maxChannelDelta = 0;
    long differingPixels = 0;
};
ImageDifference compareImages(const Image& a, const Image& b, int tolerance);

}  // namespace platform
