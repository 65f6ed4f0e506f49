#pragma once
// A texture: an image that sprites show. The backends upload it on first use and again when
// its pixels change.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Image.h"

namespace platform {

// Made and read on any thread; setImage and the fields on the frame thread only.
class Texture {
public:
    // std::invalid_argument when the pixel count does not match the size.
    static std::shared_ptr<Texture> create(int width, int height, const std::vector<Rgba>& pixels);
    // A texture of the image.
    static std::shared_ptr<Texture> create(Image image);
    // std::runtime_error naming the file.
    // A texture of an image file.
    static std::shared_ptr<Texture> loadFile(const std::filesystem::path& file);

    // The width in pixels.
    int width() const { return image_.width(); }
    // The height in pixels.
    int height() const { return image_.height(); }
    // Its pixels.
    const Image& image() const { return image_; }
    // Replaces the pixels (and the size); the next draw uploads them.
    void setImage(Image image);

    std::string name;
    // How the picture is sampled when it is drawn larger or smaller: smoothly, or by the nearest
    // pixel (pixel art, tiny colour swatches).
    enum class Filter { Bilinear, Point };
    Filter filter = Filter::Bilinear;
    // Stable for the texture's life; the version changes with its pixels.
    std::uint64_t id() const { return id_; }
    // Grows with each setImage.
    std::uint64_t version() const { return version_; }

private:
    explicit Texture(Image image);
    Image image_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

}  // namespace platform
