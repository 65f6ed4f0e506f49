#pragma once
// The screen: its current resolution and full-screen flag.
//
// With a window the window reports its size here; without one (headless runs, tests) the screen
// is a virtual one of the product's reference resolution ("referenceResolution" in product.json),
// 1920 x 1080 when the product names none.

namespace platform {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    friend bool operator==(const Resolution&, const Resolution&) = default;
};

class Screen {
public:
    static Resolution currentResolution();
    static int width() { return currentResolution().width; }
    static int height() { return currentResolution().height; }
    static bool fullScreen();

    // Asks for a resolution and full-screen mode; the window applies it when there is one.
    static void setResolution(int width, int height, bool fullScreen);
    // What the window (or a test) reports as the screen's current size.
    static void reportCurrentResolution(Resolution resolution);

    // Back to the virtual screen (the engine's static reset).
    static void reset();
};

}  // namespace platform
