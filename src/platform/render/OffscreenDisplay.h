#pragma once
// A display without a window: SDL's software renderer drawing onto a surface in memory
// (tests, headless runs, screenshots).

#include <memory>

#include "platform/render/Display.h"

namespace platform {

class OffscreenDisplay final : public Display {
public:
    // std::runtime_error when the surface cannot be made.
    // Frame thread only, as is every member.
    OffscreenDisplay(int width, int height);
    // Frees the surface and the renderer.
    ~OffscreenDisplay() override;

    // Makes the surface anew at the size (full screen means nothing here); std::runtime_error
    // when it cannot be made.
    void applyResolution(int width, int height, bool fullScreen) override;

private:
    void build(int width, int height);
    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
};

}  // namespace platform
