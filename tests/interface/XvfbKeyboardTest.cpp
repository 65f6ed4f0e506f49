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
#include "platform/testing/CommandRunner.h"
#include "platform/testing/Harness.h"
#include "platform/testing/ScratchFolder.h"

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
        if (open_ && close_ && flush_ && keycode_ && key_ && motion_) display_ = open_(nullptr);
    }
    ~XKeyboard() {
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
    std::ofstream(script) << "wait-scene Interface 60\nwait 1\nscreenshot 01-home\nwait 14\n"
                             "screenshot 02-after-keys\nquit\n";
    XKeyboard keyboard;
    ASSERT_TRUE(keyboard.ready()) << "no X display with the test extension";
    std::thread typist([&] {
        for (int i = 0; i < 600 && !fs::exists(out / "shots/01-home.png"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        keyboard.pointTo(8, 8);
        // The home screen's settings button (auto-play, contents, settings), then on the canvas:
        // close, effects, voice, quality down, quality up, offline videos, reset, apply.
        for (unsigned long k : {kTab, kTab, kTab, kReturn}) keyboard.press(k);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        for (unsigned long k : {kTab, kTab, kLeft, kTab, kLeft, kLeft, kTab, kReturn, kTab, kTab, kSpace, kTab, kReturn, kTab, kReturn})
            keyboard.press(k);
    });
    // The window's GL driver is loaded and unloaded by SDL, and what it keeps shows up under the
    // leak checker as an unknown module's; the same code paths are leak-checked headless.
    auto r = platform::testing::runCommand({"env", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0", MAGAZINE_BINARY, "--content", demo.string(),
                                            "--data-dir", (out / "data").string(), "--script", script.string(),
                                            "--screenshots", (out / "shots").string()});
    typist.join();
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const auto product = nlohmann::json::parse(slurp(demo / "product.json"));
    const auto settings = nlohmann::json::parse(
        VetraUtils::Data::Crypto(product["saveFileKey"].get<std::string>()).Decrypt(slurp(out / "data/settings.sav.sav")));
    EXPECT_NEAR(std::stof(settings["SFX_VOLUME"].get<std::string>()), 0.6f, 1e-5) << settings.dump();
    EXPECT_NEAR(std::stof(settings["VOICE_VOLUME"].get<std::string>()), 0.8f, 1e-5) << settings.dump();
    EXPECT_EQ(settings["QUALITY"], "1") << settings.dump();
    EXPECT_EQ(settings["OFFLINE_VIDEO"], "true") << settings.dump();
}
