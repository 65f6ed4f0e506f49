#include "support/Harness.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "platform/input/Input.h"
#include "platform/render/Display.h"
#include "platform/scene/EngineOptions.h"
#include "platform/scene/SceneParser.h"
#include "platform/storage/Folders.h"
#include "app/SystemEngine.h"

namespace platform::testing {

std::filesystem::path Harness::sourceDir() {
#ifdef MAGAZINE_SOURCE_DIR
    return MAGAZINE_SOURCE_DIR;
#else
    if (const char* dir = std::getenv("MAGAZINE_SOURCE_DIR")) return dir;
    return std::filesystem::current_path();
#endif
}

Harness::Harness(HarnessOptions options)
    : clock_(std::make_shared<FakeClock>()), capture_(std::make_shared<CaptureSink>()),
      frameDelta_(options.frameDelta) {
    std::string pattern = (std::filesystem::temp_directory_path() / "magazine-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    dataDir_ = pattern;
    EngineOptions engine = systemEngineOptions();
    engine.frames.fixedFrameDelta = frameDelta_;
    engine.clock = clock_;
    engine.logSinks = {capture_};
    if (options.chooseFolders) engine.folders = storage::Folders::under(dataDir_);
    engine.seed = options.seed;
    engine.device = options.device;
    engine.waitForAsyncLoads = true;
    engine.asyncLoadFrames = options.asyncLoadFrames;
    engine.servicesInline = true;
    engine.display = {.kind = EngineOptions::DisplayKind::Offscreen,
                      .width = options.screenWidth,
                      .height = options.screenHeight};
    engine_ = makeEngine(engine);
    display_ = engine_->system<Display>();
    if (options.product) {
        auto dir = options.product->is_absolute() ? *options.product : sourceDir() / *options.product;
        // The program's standard screens, as an installed program finds them.
        std::vector<std::filesystem::path> standard;
        for (auto& extra : options.standardDirs) standard.push_back(extra);
        if (std::error_code ec; std::filesystem::is_directory(sourceDir() / "content/standard", ec))
            standard.push_back(sourceDir() / "content/standard");
        engine_->scenes().setProduct(Product::load(dir, standard));
    }
}

Harness::~Harness() {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void Harness::step(int frames) {
    for (int i = 0; i < frames && !engine_->stopped(); ++i) {
        clock_->advance(frameDelta_);
        engine_->runFrame();
    }
}

void Harness::advance(double seconds) {
    Engine::Scope scope(*engine_);
    double end = engine_->time().time() + seconds - 1e-9;
    while (engine_->time().time() < end && !engine_->stopped()) step();
}

bool Harness::stepUntil(const std::function<bool()>& condition, int maxFrames) {
    Engine::Scope scope(*engine_);
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        step();
    }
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
