#pragma once
// The screen: its size in pixels, the resolution and full-screen mode. Without a display the
// screen is a virtual one of 1920 x 1080 pixels. The state belongs to the running engine.
// Frame thread only.

#include <vector>

#include "platform/core/Event.h"

namespace platform {

// A display mode.
struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    friend bool operator==(const Resolution&, const Resolution&) = default;
};

class Screen {
public:
    // The screen's width in pixels.
    static int width();
    // The screen's height in pixels.
    static int height();
    // The current mode: width x height of the screen, with the refresh rate when known (0 else).
    static Resolution currentResolution();
    // The display's modes, largest first; the current size alone without a display.
    static std::vector<Resolution> resolutions();
    // Asks the display for a mode (without one, the virtual screen takes the size at once);
    // std::invalid_argument for a width or height of 0 or less.
    static void setResolution(int width, int height, bool fullScreen);
    // Whether the screen is in full-screen mode.
    static bool fullScreen();
    // Switches full-screen mode at the current size.
    static void setFullScreen(bool on);

    // Raised with the new size whenever it changes (a window resized, a resolution set).
    static Event<int, int>& resized();

    // What a display implements to take resolution changes.
    class Host {
    public:
        virtual ~Host() = default;
        // Changes the display's mode; reports the new size through reportSize.
        virtual void applyResolution(int width, int height, bool fullScreen) = 0;
        // The display's modes, largest first (none when unknown).
        virtual std::vector<Resolution> modes() const { return {}; }
        // The refresh rate in hertz, 0 when unknown.
        virtual int refreshRate() const { return 0; }
    };
    // Makes the display the screen's host and reports its size.
    static void attach(Host* host, int width, int height);
    // Removes the display when it is the host (the size stays).
    static void detach(Host* host);
    // A display reports its size (after a resize or a resolution change).
    static void reportSize(int width, int height);
};

}  // namespace platform
