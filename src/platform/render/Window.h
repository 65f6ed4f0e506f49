#pragma once
// The application window: an SDL window with an accelerated renderer (SDL's software one when
// no accelerated renderer is available). It turns the platform's events into input, follows
// resizes, draws each frame and presents it. Closing it ends the program. F11 and Alt+Enter
// switch between the window and full screen (at the desktop's resolution); the product does not
// see those keys. When input is touch only (a phone or tablet, PlatformProfile) the window's
// mouse events are dropped, SDL turns the desktop's mouse into a finger, and the back key is
// Escape. Frame thread only.

#include <memory>
#include <string>

#include "platform/render/Display.h"

namespace platform {

class Window final : public Display {
public:
    // std::runtime_error when no window can be opened.
    Window(const std::string& title, int width, int height);
    // Closes the window.
    ~Window() override;

    // Whether the user closed the window.
    bool quitRequested() const override { return closed_; }
    // Resizes the window or changes the full-screen mode (to the closest mode the display
    // has); reports the size it got.
    void applyResolution(int width, int height, bool fullScreen) override;
    // The display's modes, largest first.
    std::vector<Resolution> modes() const override;
    // The display's refresh rate in hertz, 0 when unknown.
    int refreshRate() const override;
    // The name of the SDL renderer in use ("opengl", "software", ...).
    std::string rendererName() const;
    // Whether the window fills the screen. Frame thread only.
    bool fullScreen() const;
    // Switches between the window and full screen at the desktop's resolution. Frame thread only.
    void toggleFullScreen();

protected:
    void present() override;
    void pumpEvents() override;

private:
    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
    bool closed_ = false;
};

}  // namespace platform
