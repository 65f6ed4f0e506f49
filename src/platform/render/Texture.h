#pragma once
// A texture: an image that sprites show. The backends upload it on first use and again when
// its pixels change.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Image.h"

namespace platform {

class Texture {
public:
    // std::invalid_argument when the pixel count does not match the size.
    static std::shared_ptr<Texture> create(int width, int height, const std::vector<Rgba>& pixels);
    static std::shared_ptr<Texture> create(Image image);
    // std::runtime_error naming the file.
    static std::shared_ptr<Texture> loadFile(const std::filesystem::path& file);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const Image& image() const { return image_; }
    void setImage(Image image);

    std::string name;
    // How the picture is sampled when it is drawn larger or smaller: smoothly, or by the nearest
    // pixel (pixel art, tiny colour swatches).
    enum class Filter { Bilinear, Point };
    Filter filter = Filter::Bilinear;
    // Stable for the texture's life; the version changes with its pixels.
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

private:
    explicit Texture(Image image);
    Image image_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

}  // namespace platform
