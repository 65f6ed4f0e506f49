/*
 * Builds one engine from repeatable settings and drives it frame by frame. The constructor settles
 * the data folder and the engine options once; start() then makes the engine from them, so
 * restart() can repeat that part with the same clock, log sink and folder. The methods here move
 * time through step(), which the loading, clicking and waiting helpers share. Helpers that reach
 * Input or the scenes open an Engine::Scope first, because those calls act on the current engine.
 */
#include "support/Harness.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "platform/input/Input.h"
#include "platform/render/Display.h"
#include "platform/scene/EngineOptions.h"
#include "platform/scene/SceneParser.h"
#include "platform/storage/Folders.h"

namespace platform::testing {

std::filesystem::path Harness::sourceDir() {
#ifdef MAGAZINE_SOURCE_DIR
    return MAGAZINE_SOURCE_DIR;
#else
    // Without a compiled-in path the environment decides, and after it the working directory.
    if (const char* dir = std::getenv("MAGAZINE_SOURCE_DIR")) return dir;
    return std::filesystem::current_path();
#endif
}

Harness::Harness(HarnessOptions options)
    : options_(std::move(options)), clock_(std::make_shared<FakeClock>()), capture_(std::make_shared<CaptureSink>()),
      frameDelta_(options_.frameDelta) {
    if (options_.dataDir) {
        dataDir_ = *options_.dataDir;
        ownDataDir_ = false;
        std::filesystem::create_directories(dataDir_);
    } else {
        std::string pattern = (std::filesystem::temp_directory_path() / "magazine-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the string must be writable and holds the real
        // path afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        dataDir_ = pattern;
    }
    engineOptions_ = harnessEngineOptions();
    engineOptions_.frames.fixedFrameDelta = frameDelta_;
    engineOptions_.clock = clock_;
    engineOptions_.logSinks = {capture_};
    if (options_.chooseFolders) engineOptions_.folders = storage::Folders::under(dataDir_);
    engineOptions_.seed = options_.seed;
    engineOptions_.device = options_.device;
    engineOptions_.waitForAsyncLoads = true;
    engineOptions_.asyncLoadFrames = options_.asyncLoadFrames;
    engineOptions_.servicesInline = true;
    engineOptions_.audio = options_.audio;
    engineOptions_.display = {.kind = EngineOptions::DisplayKind::Offscreen,
                              .width = options_.screenWidth,
                              .height = options_.screenHeight};
    // A constructor that throws gets no destructor call, so the clean-up is repeated here. The
    // error code keeps a failed removal from replacing the exception being passed on.
    try {
        start();
    } catch (...) {
        engine_.reset();
        std::error_code ec;
        if (ownDataDir_) std::filesystem::remove_all(dataDir_, ec);
        throw;
    }
}

void Harness::start() {
    engine_ = makeEngine(engineOptions_);
    display_ = engine_->system<Display>();
    if (options_.product) {
        auto dir = options_.product->is_absolute() ? *options_.product : sourceDir() / *options_.product;
        // The program's standard screens, as an installed program finds them.
        std::vector<std::filesystem::path> standard;
        for (auto& extra : options_.standardDirs) standard.push_back(extra);
        // The error code makes a missing folder count as absent instead of throwing.
        if (std::error_code ec; std::filesystem::is_directory(sourceDir() / "content/standard", ec))
            standard.push_back(sourceDir() / "content/standard");
        engine_->scenes().setProduct(Product::load(dir, standard));
    }
    if (options_.atStart) options_.atStart();
}

void Harness::restart() {
    // The old engine ends before the new one is made, so the two do not share the data folder.
    // display_ came from the old engine and stays null until start() fetches the new one.
    engine_.reset();
    display_ = nullptr;
    start();
}

Harness::~Harness() {
    engine_.reset();
    std::error_code ec;
    if (ownDataDir_) std::filesystem::remove_all(dataDir_, ec);
}

void Harness::step(int frames) {
    for (int i = 0; i < frames && !engine_->stopped(); ++i) {
        // The clock moves first, so that the frame sees the new time.
        clock_->advance(frameDelta_);
        engine_->runFrame();
    }
}

void Harness::advance(double seconds) {
    Engine::Scope scope(*engine_);
    // The small slack absorbs rounding in the summed frame times: one second at 1/60 should end
    // after 60 frames, not need a 61st.
    double end = engine_->time().time() + seconds - 1e-9;
    while (engine_->time().time() < end && !engine_->stopped()) step();
}

bool Harness::stepUntil(const std::function<bool()>& condition, int maxFrames) {
    Engine::Scope scope(*engine_);
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        step();
    }
    // Asked once more after the last step, so a condition met by that frame counts, and maxFrames
    // of 0 still tests it once.
    return condition();
}

void Harness::click(float x, float y) {
    Engine::Scope scope(*engine_);
    Input::movePointer({x, y});
    Input::pressButton(0);
    step();
    Input::releaseButton(0);
    step();
}

Image Harness::capture() {
    Engine::Scope scope(*engine_);
    return display_->capture();
}

void Harness::loadScene(const std::string& name) {
    Engine::Scope scope(*engine_);
    engine_->scenes().loadScene(name);
    step();
}

void Harness::loadSceneText(const std::string& name, const std::string& json) {
    Engine::Scope scope(*engine_);
    auto description = parseSceneText(json, "scenes/" + name + ".json", engine_->scenes().product().get());
    engine_->scenes().loadDescription(name, description);
    step();
}

}  // namespace platform::testing
