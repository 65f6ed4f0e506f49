/*
 * Keeps a picture in one of two forms, an Image or opaque 32-bit words, and gives it an id and a
 * version. The create functions refuse empty pixels before the private constructors take them
 * over. Replacing the pixels updates the size and raises the version, which SdlCanvas compares to
 * learn that its uploaded copy is stale.
 */
#include "platform/render/Texture.h"

#include <stdexcept>

namespace platform {

namespace {
// Atomic because textures may be made on several threads at once.
std::atomic<std::uint64_t> nextTextureId{1};
}

// The size is read from image_, which is declared before width_ and height_, since the parameter
// has been moved from by then.
Texture::Texture(Image image)
    : image_(std::move(image)), width_(image_.width()), height_(image_.height()), id_(nextTextureId++) {}

Texture::Texture(OpaquePixels pixels)
    : opaque_(std::move(pixels)), width_(opaque_.width), height_(opaque_.height), id_(nextTextureId++) {}

OpaquePixels OpaquePixels::make(int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("A picture needs at least one pixel.");
    OpaquePixels p;
    p.width = width;
    p.height = height;
    // Widened before multiplying: 65536 x 65536 would overflow an int.
    p.words = std::make_unique_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    return p;
}

std::shared_ptr<Texture> Texture::create(OpaquePixels pixels) {
    if (pixels.empty()) throw std::invalid_argument("A texture needs at least one pixel.");
    return std::shared_ptr<Texture>(new Texture(std::move(pixels)));
}

OpaquePixels Texture::exchangeOpaque(OpaquePixels pixels) {
    if (pixels.empty()) throw std::invalid_argument("A texture needs at least one pixel.");
    // After the swap the parameter holds the old buffer, which goes back to the caller without
    // copying pixels.
    std::swap(opaque_, pixels);
    width_ = opaque_.width;
    height_ = opaque_.height;
    ++version_;
    return pixels;
}

Rgba Texture::texel(int x, int y) const {
    if (!opaque()) return image_.pixel(x, y);
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("a texel outside the texture");
    const std::uint32_t w = opaque_.words[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    // Red sits in bits 16 to 23: 0x00FF8040 gives 255, 128, 64, with alpha fixed at 255.
    return {static_cast<std::uint8_t>(w >> 16), static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w), 255};
}

std::shared_ptr<Texture> Texture::create(int width, int height, const std::vector<Rgba>& pixels) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw std::invalid_argument("A texture of " + std::to_string(width) + "x" + std::to_string(height) +
                                    " needs that many pixels.");
    Image image(width, height);
    image.pixels() = pixels;
    return create(std::move(image));
}

std::shared_ptr<Texture> Texture::create(Image image) {
    if (image.empty()) throw std::invalid_argument("A texture needs at least one pixel.");
    return std::shared_ptr<Texture>(new Texture(std::move(image)));
}

std::shared_ptr<Texture> Texture::loadFile(const std::filesystem::path& file) {
    auto texture = create(Image::loadFile(file));
    texture->name = file.stem().string();
    return texture;
}

void Texture::setImage(Image image) {
    if (image.empty()) throw std::invalid_argument("A texture needs at least one pixel.");
    image_ = std::move(image);
    // Emptying this makes opaque() false, so texel() reads the new image.
    opaque_ = {};
    width_ = image_.width();
    height_ = image_.height();
    ++version_;
}

}  // namespace platform
