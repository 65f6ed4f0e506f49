/*
 * Draws into a memory surface through an SDL software renderer wrapped in a canvas. The
 * constructor and each resolution change go through build, which replaces surface, renderer and
 * canvas together; Screen is told the size only once that succeeds.
 */
#include "platform/render/OffscreenDisplay.h"

#include <stdexcept>
#include <string>

#include "platform/render/detail/SdlCanvas.h"

namespace platform {

struct OffscreenDisplay::Sdl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    void release() {
        // The renderer draws onto the surface, so it goes first.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
    }
};

OffscreenDisplay::OffscreenDisplay(int width, int height) : sdl_(std::make_unique<Sdl>()) {
    build(width, height);
    Screen::attach(this, width, height);
}

OffscreenDisplay::~OffscreenDisplay() {
    setCanvas(nullptr);
    sdl_->release();
}

void OffscreenDisplay::build(int width, int height) {
    // Checked before anything is released, so a bad size such as 0x600 leaves the present canvas
    // usable.
    if (width <= 0 || height <= 0)
        throw std::runtime_error("an offscreen display of " + std::to_string(width) + "x" + std::to_string(height) +
                                 " is not possible");
    // The canvas was made from the old renderer, so it goes before that renderer is destroyed.
    setCanvas(nullptr);
    sdl_->release();
    sdl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!sdl_->surface) throw std::runtime_error(std::string("cannot make an offscreen surface: ") + SDL_GetError());
    sdl_->renderer = SDL_CreateSoftwareRenderer(sdl_->surface);
    if (!sdl_->renderer) {
        // Copied before release, whose SDL calls could change the error text.
        std::string error = SDL_GetError();
        sdl_->release();
        throw std::runtime_error("cannot make the software renderer: " + error);
    }
    setCanvas(std::make_unique<SdlCanvas>(sdl_->renderer));
}

void OffscreenDisplay::applyResolution(int width, int height, bool) {
    build(width, height);
    Screen::reportSize(width, height);
}

}  // namespace platform
