// Keyboard-only use of the settings canvas in a real window: the program runs under Xvfb and
// receives real X key events (XTest), so the window's keyboard path is the one a parent without
// a mouse would use, from the home screen's settings button on. The outer test starts the inner
// one under xvfb-run; the inner one runs the program in a window, waits for the home screen, and
// types.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "SaveFiles.h"
#include "persistence/Crypto.h"
#include "support/CommandRunner.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"
#include "support/TimeScale.h"

namespace fs = std::filesystem;
using interface_test::slurp;

namespace {

// Real key presses through the X server's test extension, loaded at run time so the build
// needs no X headers.
class XKeyboard {
public:
    XKeyboard() {
        x11_ = dlopen("libX11.so.6", RTLD_NOW);
        xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11_ || !xtst_) return;
        open_ = reinterpret_cast<void* (*)(const char*)>(dlsym(x11_, "XOpenDisplay"));
        close_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XCloseDisplay"));
        flush_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XFlush"));
        keycode_ = reinterpret_cast<unsigned char (*)(void*, unsigned long)>(dlsym(x11_, "XKeysymToKeycode"));
        key_ = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(dlsym(xtst_, "XTestFakeKeyEvent"));
        motion_ = reinterpret_cast<int (*)(void*, int, int, int, unsigned long)>(dlsym(xtst_, "XTestFakeMotionEvent"));
        sync_ = reinterpret_cast<int (*)(void*, int)>(dlsym(x11_, "XSync"));
        root_ = reinterpret_cast<unsigned long (*)(void*)>(dlsym(x11_, "XDefaultRootWindow"));
        tree_ = reinterpret_cast<int (*)(void*, unsigned long, unsigned long*, unsigned long*, unsigned long**, unsigned*)>(
            dlsym(x11_, "XQueryTree"));
        attributes_ = reinterpret_cast<int (*)(void*, unsigned long, WindowAttributes*)>(dlsym(x11_, "XGetWindowAttributes"));
        setFocus_ = reinterpret_cast<int (*)(void*, unsigned long, int, unsigned long)>(dlsym(x11_, "XSetInputFocus"));
        getFocus_ = reinterpret_cast<int (*)(void*, unsigned long*, int*)>(dlsym(x11_, "XGetInputFocus"));
        free_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XFree"));
        if (open_ && close_ && flush_ && keycode_ && key_ && motion_ && sync_ && root_ && tree_ && attributes_ &&
            setFocus_ && getFocus_ && free_)
            display_ = open_(nullptr);
    }
    ~XKeyboard() {
        if (display_) close_(display_);
        if (xtst_) dlclose(xtst_);
        if (x11_) dlclose(x11_);
    }
    bool ready() const { return display_ != nullptr; }
    // Waits (up to `limit`) until a top-level window is mapped and viewable, gives it the
    // keyboard focus and waits until the server says it has it: keys typed before that go
    // nowhere. Returns whether it got there.
    bool focusTheWindow(std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (unsigned long window = viewableWindow()) {
                setFocus_(display_, window, kRevertToParent, 0);
                sync_(display_, 0);
                unsigned long focused = 0;
                int revert = 0;
                getFocus_(display_, &focused, &revert);
                if (focused == window) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    // The pointer over the window, so that its keyboard focus follows (no window manager runs).
    void pointTo(int x, int y) {
        motion_(display_, 0, x, y, 0);
        flush_(display_);
    }
    // One key down and up. The program reads keys once a frame, as "went down this frame": two
    // presses inside one frame would count once, so each is held and followed by a pause of many
    // frames, long enough for a loaded machine's slow frames too (and, scaled, for an
    // emulator's).
    void press(unsigned long keysym) {
        const unsigned code = keycode_(display_, keysym);
        key_(display_, code, 1, 0);
        sync_(display_, 0);
        std::this_thread::sleep_for(platform::testing::scaled(std::chrono::milliseconds(80)));
        key_(display_, code, 0, 0);
        sync_(display_, 0);
        std::this_thread::sleep_for(platform::testing::scaled(std::chrono::milliseconds(320)));
    }

private:
    // Xlib's XWindowAttributes, field for field (the build has no X headers).
    struct WindowAttributes {
        int x, y, width, height, border_width, depth;
        void* visual;
        unsigned long root;
        int c_class, bit_gravity, win_gravity, backing_store;
        unsigned long backing_planes, backing_pixel;
        int save_under;
        unsigned long colormap;
        int map_installed, map_state;
        long all_event_masks, your_event_mask, do_not_propagate_mask;
        int override_redirect;
        void* screen;
    };
    static constexpr int kIsViewable = 2, kRevertToParent = 2;

    unsigned long viewableWindow() {
        unsigned long rootReturn = 0, parent = 0, found = 0;
        unsigned long* children = nullptr;
        unsigned count = 0;
        if (!tree_(display_, root_(display_), &rootReturn, &parent, &children, &count)) return 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            WindowAttributes a{};
            if (attributes_(display_, children[i], &a) && a.map_state == kIsViewable && a.width > 100) found = children[i];
        }
        if (children) free_(children);
        return found;
    }

    void* x11_ = nullptr;
    void* xtst_ = nullptr;
    void* display_ = nullptr;
    void* (*open_)(const char*) = nullptr;
    int (*close_)(void*) = nullptr;
    int (*flush_)(void*) = nullptr;
    unsigned char (*keycode_)(void*, unsigned long) = nullptr;
    int (*key_)(void*, unsigned, int, unsigned long) = nullptr;
    int (*motion_)(void*, int, int, int, unsigned long) = nullptr;
    int (*sync_)(void*, int) = nullptr;
    unsigned long (*root_)(void*) = nullptr;
    int (*tree_)(void*, unsigned long, unsigned long*, unsigned long*, unsigned long**, unsigned*) = nullptr;
    int (*attributes_)(void*, unsigned long, WindowAttributes*) = nullptr;
    int (*setFocus_)(void*, unsigned long, int, unsigned long) = nullptr;
    int (*getFocus_)(void*, unsigned long*, int*) = nullptr;
    int (*free_)(void*) = nullptr;
};

constexpr unsigned long kTab = 0xff09, kReturn = 0xff0d, kSpace = 0x20, kLeft = 0xff51;

}  // namespace

TEST(XvfbKeyboard, TheSettingsCanvasIsUsableWithTheKeyboardAloneInARealWindow) {
    if (!platform::testing::commandAvailable("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    platform::testing::ScratchFolder scratch;
    auto r = platform::testing::runCommand(
        {"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", "env", "-u", "SDL_VIDEODRIVER", "MAGAZINE_XVFB_INNER=" + scratch.path().string(),
         fs::read_symlink("/proc/self/exe").string(), "--gtest_filter=XvfbKeyboard.Inside"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[  PASSED  ] 1 test"), std::string::npos) << r.out << r.err;
}

TEST(XvfbKeyboard, Inside) {
    const char* dir = std::getenv("MAGAZINE_XVFB_INNER");
    if (!dir) GTEST_SKIP() << "run by TheSettingsCanvasIsUsableWithTheKeyboardAloneInARealWindow under Xvfb";
    const fs::path out = dir;
    const fs::path demo = platform::testing::Harness::sourceDir() / "content/demo";
    const fs::path script = out / "keyboard.script";
    // A real window may start slowly on a busy machine: the waits are long. The first visit's
    // intro is skipped as a child does, within a second (the intro plays in real time and ends
    // by itself).
    using platform::testing::scaled;
    using platform::testing::scaledSeconds;
    std::ofstream(script) << "wait-scene VideoPlayer " << scaledSeconds(60)
                          << "\nwait 1\nclick-object SkipButton\nwait-scene Interface " << scaledSeconds(60)
                          << "\nwait 1\nscreenshot 01-home\nwait " << scaledSeconds(20) << "\nscreenshot 02-after-keys\nquit\n";
    XKeyboard keyboard;
    ASSERT_TRUE(keyboard.ready()) << "no X display with the test extension";
    bool focused = false;
    std::thread typist([&] {
        const auto homeBy = std::chrono::steady_clock::now() + scaled(std::chrono::milliseconds(60000));
        while (std::chrono::steady_clock::now() < homeBy && !fs::exists(out / "shots/01-home.png"))
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        keyboard.pointTo(8, 8);
        focused = keyboard.focusTheWindow(std::chrono::seconds(scaledSeconds(20)));
        std::this_thread::sleep_for(scaled(std::chrono::milliseconds(300)));
        // The home screen's settings button (auto-play, contents, settings), then on the canvas:
        // close, effects, voice, quality down, quality up, offline videos, the resolution's two
        // buttons (passed over), reset, apply.
        for (unsigned long k : {kTab, kTab, kTab, kReturn}) keyboard.press(k);
        // The canvas opens (and takes the keyboard) over a few frames.
        std::this_thread::sleep_for(scaled(std::chrono::milliseconds(1500)));
        for (unsigned long k : {kTab, kTab, kLeft, kTab, kLeft, kLeft, kTab, kReturn, kTab, kTab, kSpace, kTab, kTab, kTab, kReturn, kTab,
                                 kReturn})
            keyboard.press(k);
    });
    // The window's GL driver is loaded and unloaded by SDL, and what it keeps shows up under the
    // leak checker as an unknown module's; the same code paths are leak-checked headless.
    auto r = platform::testing::runCommand({"env", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0", MAGAZINE_BINARY, "--content", demo.string(),
                                            "--data-dir", (out / "data").string(), "--script", script.string(),
                                            "--screenshots", (out / "shots").string()});
    typist.join();
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(focused) << "the window was never mapped and focused";
    const auto product = nlohmann::json::parse(slurp(demo / "product.json"));
    const auto settings = nlohmann::json::parse(
        VetraUtils::Data::Crypto(product["saveFileKey"].get<std::string>()).Decrypt(slurp(out / "data/settings.sav.sav")));
    EXPECT_NEAR(std::stof(settings["SFX_VOLUME"].get<std::string>()), 0.6f, 1e-5) << settings.dump();
    EXPECT_NEAR(std::stof(settings["VOICE_VOLUME"].get<std::string>()), 0.8f, 1e-5) << settings.dump();
    EXPECT_EQ(settings["QUALITY"], "1") << settings.dump();
    EXPECT_EQ(settings["OFFLINE_VIDEO"], "true") << settings.dump();
}
