#pragma once
// A headless, deterministic engine for tests: a fake clock stepped by a fixed frame time,
// captured log lines and a fresh temporary data folder. Several may exist at once: each is its
// own engine, and its calls make it current while they run (a test's own calls between them
// reach the last one made, or the one an Engine::Scope names).
//
//   platform::testing::Harness h({.product = "content/demo"});
//   h.loadScene("Interface");
//   h.advance(2.0);
//   EXPECT_TRUE(h.log().contains("Loading:Interface"));
//
// The engine is built from the options a test program is linked with (harnessEngineOptions):
// the engine layer's own tests get an engine of the engine layer's types only, every other test
// program the system's.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/PlatformProfile.h"
#include "platform/render/Image.h"
#include "platform/resources/Product.h"
#include "platform/scene/EngineOptions.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"

namespace platform {
class Display;
}

namespace platform::testing {

struct HarnessOptions {
    // A product folder; absolute, or relative to the source tree.
    std::optional<std::filesystem::path> product = {};
    // Folders of scenes, templates and resources the product falls back on before the
    // program's standard screens (content/standard), which it always has.
    std::vector<std::filesystem::path> standardDirs = {};
    double frameDelta = 1.0 / 60.0;
    // Seeds the engine's random generator, so that a test's draws repeat.
    std::uint64_t seed = 1;
    // The device kind the engine runs as; none: the build's own.
    std::optional<DeviceKind> device = {};
    // The engine's folders are under the temporary data folder; false: it chooses none, as a
    // program run without --data-dir (the XDG folders).
    bool chooseFolders = true;
    // The data folder, made when missing and kept at the end (a test's own, that another run
    // used); none: a fresh temporary one, removed at the end.
    std::optional<std::filesystem::path> dataDir = {};
    // The sound output the engine installs; none: the null output.
    std::optional<AudioSystem::Output> audio = {};
    // The offscreen display's size; it draws only when a picture is captured.
    int screenWidth = 1920;
    int screenHeight = 1080;
    // Frames an asynchronous scene load stays pending before it is activated; 0 activates it at
    // the first scene switch. Tests of code that waits for loads run with several.
    int asyncLoadFrames = 0;
    // Runs on every engine the harness makes, the first and each restart's, once it is built:
    // what the program under test does at its start (a key, a configuration object).
    std::function<void()> atStart = {};
};

// The options every harness engine starts from (defined by the test program's harness engine:
// tests/support/engines/).
EngineOptions harnessEngineOptions();

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Engine& engine() { return *engine_; }
    FakeClock& clock() { return *clock_; }
    CaptureSink& log() { return *capture_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    double frameDelta() const { return frameDelta_; }

    void step(int frames = 1);
    // Runs whole frames until at least `seconds` of game time have passed.
    void advance(double seconds);
    // Steps until the condition holds; false when it did not within maxFrames.
    bool stepUntil(const std::function<bool()>& condition, int maxFrames = 600);
    // Ends the engine and makes a new one from the same options on the same data folder, as the
    // program started again does: every object and every kind of state the engine kept go with
    // it. The log, the clock and the product stay; atStart runs again.
    void restart();
    // Loads a scene of the product and steps one frame so that it is active.
    void loadScene(const std::string& name);
    // Builds a scene from JSON text (scene file format) as the active scene.
    void loadSceneText(const std::string& name, const std::string& json);

    // Presses button 0 at (x, y) (screen pixels, origin bottom left) for one frame and
    // releases it in the next.
    void click(float x, float y);
    // The current picture, drawn offscreen.
    Image capture();
    Display& display() { return *display_; }

    static std::filesystem::path sourceDir();

private:
    void start();

    HarnessOptions options_;
    EngineOptions engineOptions_;
    std::shared_ptr<FakeClock> clock_;
    std::unique_ptr<Engine> engine_;
    Display* display_ = nullptr;
    std::shared_ptr<CaptureSink> capture_;
    Log::SinkId sinkId_ = 0;
    std::filesystem::path dataDir_;
    bool ownDataDir_ = true;
    double frameDelta_;
};

}  // namespace platform::testing
