#pragma once
// Real input through the X server's test extension (XTest), loaded at run time so the build
// needs no X headers: key presses, pointer moves and button clicks on the display named by
// DISPLAY (Xvfb in the tests).

#include <dlfcn.h>

#include <chrono>
#include <thread>

namespace interface_test {

class XInput {
public:
    XInput() {
        x11_ = dlopen("libX11.so.6", RTLD_NOW);
        xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11_ || !xtst_) return;
        open_ = reinterpret_cast<void* (*)(const char*)>(dlsym(x11_, "XOpenDisplay"));
        close_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XCloseDisplay"));
        flush_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XFlush"));
        keycode_ = reinterpret_cast<unsigned char (*)(void*, unsigned long)>(dlsym(x11_, "XKeysymToKeycode"));
        key_ = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(dlsym(xtst_, "XTestFakeKeyEvent"));
        motion_ = reinterpret_cast<int (*)(void*, int, int, int, unsigned long)>(dlsym(xtst_, "XTestFakeMotionEvent"));
        button_ = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(dlsym(xtst_, "XTestFakeButtonEvent"));
        if (open_ && close_ && flush_ && keycode_ && key_ && motion_ && button_) display_ = open_(nullptr);
    }
    ~XInput() {
        if (display_) close_(display_);
        if (xtst_) dlclose(xtst_);
        if (x11_) dlclose(x11_);
    }
    bool ready() const { return display_ != nullptr; }
    // The pointer over the window, so that its keyboard focus follows (no window manager runs).
    void pointTo(int x, int y) {
        motion_(display_, 0, x, y, 0);
        flush_(display_);
    }
    // A click of the left button where the pointer is.
    void click() {
        button_(display_, 1, 1, 0);
        flush_(display_);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        button_(display_, 1, 0, 0);
        flush_(display_);
        std::this_thread::sleep_for(std::chrono::milliseconds(160));
    }
    void press(unsigned long keysym) {
        const unsigned code = keycode_(display_, keysym);
        key_(display_, code, 1, 0);
        flush_(display_);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        key_(display_, code, 0, 0);
        flush_(display_);
        std::this_thread::sleep_for(std::chrono::milliseconds(160));
    }

private:
    void* x11_ = nullptr;
    void* xtst_ = nullptr;
    void* display_ = nullptr;
    void* (*open_)(const char*) = nullptr;
    int (*close_)(void*) = nullptr;
    int (*flush_)(void*) = nullptr;
    unsigned char (*keycode_)(void*, unsigned long) = nullptr;
    int (*key_)(void*, unsigned, int, unsigned long) = nullptr;
    int (*motion_)(void*, int, int, int, unsigned long) = nullptr;
    int (*button_)(void*, unsigned, int, unsigned long) = nullptr;
};

}  // namespace interface_test
