/*
 * Holds pixels in one row-major array and moves them between memory and picture files through SDL
 * surfaces. Loading checks the size, decodes, converts to RGBA bytes and copies row by row; saving
 * lends the array to a surface and writes a PNG from it. Two images are compared channel by
 * channel, with a tolerance. File failures surface as exceptions that carry the file's name.
 */
#include "platform/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "platform/resources/ImageHeader.h"

namespace platform {

// Negative sizes count as 0. The array's size is taken from the members already clamped, which
// works because they are declared before it.
Image::Image(int width, int height, Rgba fill)
    : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

Rgba Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel outside the image");
    // Row-major index: in an image 4 wide, (1, 2) is element 2 * 4 + 1 = 9.
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Image::setPixel(int x, int y, Rgba value) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel outside the image");
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = value;
}

Image Image::loadFile(const std::filesystem::path& file) {
    // The declared size is checked before decoding, and the decoded one for other formats.
    checkImageFile(file);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!loaded) throw std::runtime_error(file.string() + ": cannot read the image: " + IMG_GetError());
    checkImageSize(file, {loaded->w, loaded->h});
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) throw std::runtime_error(file.string() + ": cannot convert the image: " + SDL_GetError());
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba.get());
    // Row by row, because a surface's pitch may be longer than width * 4 bytes, while the image's
    // rows have no padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w)],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba.get());
    return image;
}

void Image::savePng(const std::filesystem::path& file) const {
    if (empty()) throw std::runtime_error(file.string() + ": an empty image cannot be saved");
    // The surface borrows the array without copying or owning it, so the pixels must outlive it.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(pixels_.data()), width_, height_, 32, width_ * 4,
                                           SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!surface) throw std::runtime_error(file.string() + ": " + SDL_GetError());
    // Written beside the target and renamed over it, so a reader never sees half a picture.
    auto temporary = file;
    temporary += ".tmp";
    if (IMG_SavePNG(surface.get(), temporary.c_str()) != 0) {
        // The error code keeps a failed removal from throwing in place of the write error.
        std::error_code ec;
        std::filesystem::remove(temporary, ec);
        throw std::runtime_error(file.string() + ": cannot write the picture: " + IMG_GetError());
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) throw std::runtime_error(file.string() + ": cannot write the picture: " + ec.message());
}

ImageDifference compareImages(const Image& a, const Image& b, int tolerance) {
    ImageDifference d;
    if (a.width() != b.width() || a.height() != b.height()) {
        // There is no pixel-to-pixel match here, so the larger image's pixels all count: 2x2
        // against 3x3 gives 9.
        d.maxChannelDelta = 255;
        d.differingPixels = static_cast<long>(std::max(a.pixels().size(), b.pixels().size()));
        return d;
    }
    for (std::size_t i = 0; i < a.pixels().size(); ++i) {
        const Rgba& p = a.pixels()[i];
        const Rgba& q = b.pixels()[i];
        // The worst channel decides, so a pixel counts once at most. With tolerance 2, a delta of
        // 2 passes and 3 counts.
        int delta = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
        d.maxChannelDelta = std::max(d.maxChannelDelta, delta);
        if (delta > tolerance) ++d.differingPixels;
    }
    return d;
}

}  // namespace platform
