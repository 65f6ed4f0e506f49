/*
 * Creates textures, each with an id of its own, and counts the changes of their pixels.
 */
#include "platform/render/Texture.h"

#include <stdexcept>

namespace platform {

namespace {
// Atomic, because textures made on different threads must not share an id.
std::atomic<std::uint64_t> nextTextureId{1};
}

Texture::Texture(Image image) : image_(std::move(image)), id_(nextTextureId++) {}

std::shared_ptr<Texture> Texture::create(int width, int height, const std::vector<Rgba>& pixels) {
    // The sign checks come first, since a negative size would turn huge as size_t. Widening before
    // multiplying keeps 50000x50000 from overflowing int.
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
    // The canvas compares this number with the one it uploaded; without the step it would go on
    // drawing the old pixels.
    ++version_;
}

}  // namespace platform
