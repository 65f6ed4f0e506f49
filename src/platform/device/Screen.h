#pragma once
// The screen: its size in pixels, the resolution and full-screen mode. Without a display the
// screen is a virtual one of 1920 x 1080 pixels.

#include <vector>

#include "platform/core/Event.h"

namespace platform {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    friend bool operator==(const Resolution&, const Resolution&) = default;
};

class Screen {
public:
    static int width();
    static int height();
    // The current mode: width x height of the screen, with the refresh rate when known (0 else).
    static Resolution currentResolution();
    // The display's modes, largest first; the current size alone without a display.
    static std::vector<Resolution> resolutions();
    static void setResolution(int width, int height, bool fullScreen);
    static bool fullScreen();
    static void setFullScreen(bool on);

    // Raised with the new size whenever it changes (a window resized, a resolution set).
    static Event<int, int>& resized();

    // What a display implements to take resolution changes.
    class Host {
    public:
        virtual ~Host() = default;
        virtual void applyResolution(int width, int height, bool fullScreen) = 0;
        virtual std::vector<Resolution> modes() const { return {}; }
        virtual int refreshRate() const { return 0; }
    };
    static void attach(Host* host, int width, int height);
    static void detach(Host* host);
    // A display reports its size (after a resize or a resolution change).
    static void reportSize(int width, int height);
};

}  // namespace platform
