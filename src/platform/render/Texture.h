#pragma once
// A texture: an image that sprites show. The backends upload it on first use and again when
// its pixels change.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Image.h"

namespace platform {

// Opaque pixels in the form the backends draw from: 32-bit words 0x..RRGGBB in the machine's
// order (the top byte is not read), rows of `width` words from the top. A movie's decoder writes
// its pictures straight into this form, so the backend uploads them without a conversion. The
// words are left uninitialised when made: the writer fills every one.
struct OpaquePixels {
    int width = 0, height = 0;
    std::unique_ptr<std::uint32_t[]> words;
    // A buffer of width x height words, not filled.
    static OpaquePixels make(int width, int height);
    bool empty() const { return !words || width <= 0 || height <= 0; }
};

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
    // An opaque texture of those pixels (image() is then empty); std::invalid_argument when
    // they are empty.
    static std::shared_ptr<Texture> create(OpaquePixels pixels);

    // The width in pixels.
    int width() const { return width_; }
    // The height in pixels.
    int height() const { return height_; }
    // Its pixels; empty for an opaque texture (opaquePixels() holds them).
    const Image& image() const { return image_; }
    // Replaces the pixels (and the size); the next draw uploads them.
    void setImage(Image image);

    // Whether its pixels are OpaquePixels.
    bool opaque() const { return !opaque_.empty(); }
    const OpaquePixels& opaquePixels() const { return opaque_; }
    // Replaces the pixels (and the size) of an opaque texture and returns the previous ones, for
    // their buffer to be written again; the next draw uploads the new ones.
    OpaquePixels exchangeOpaque(OpaquePixels pixels);
    // The pixel at (x, y) from the top-left, whichever form holds it.
    Rgba texel(int x, int y) const;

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
    explicit Texture(OpaquePixels pixels);
    Image image_;
    OpaquePixels opaque_;
    int width_ = 0, height_ = 0;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

}  // namespace platform
