#include "support/Harness.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/OffscreenDisplay.h"
#include "platform/scene/SceneParser.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/ServicesLayer.h"
#include "platform/storage/Folders.h"
#include "platform/storage/PreferenceStore.h"
#include "app/SystemRegistration.h"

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
    sinkId_ = Log::addSink(capture_);
    std::string pattern = (std::filesystem::temp_directory_path() / "magazine-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    dataDir_ = pattern;
    EngineConfig config;
    config.fixedFrameDelta = frameDelta_;
    engine_ = std::make_unique<Engine>(config, clock_);
    app::registerSystem(TypeRegistry::instance());
    engine_->scenes().setWaitForAsyncLoads(true);
    engine_->scenes().setAsyncLoadFrames(options.asyncLoadFrames);
    ServicesLayer::get().setRunInline(true);
    Random::instance().seed(options.seed);
    auto display = std::make_shared<OffscreenDisplay>(options.screenWidth, options.screenHeight);
    display->setDrawEveryFrame(false);
    display_ = display;
    engine_->addSystem(display);
    storage::Folders::useDataDir(dataDir_);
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
    display_.reset();
    engine_.reset();
    storage::PreferenceStore::close();
    storage::Folders::reset();
    Log::removeSink(sinkId_);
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
    double end = engine_->time().time() + seconds - 1e-9;
    while (engine_->time().time() < end && !engine_->stopped()) step();
}

bool Harness::stepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        step();
    }
    return condition();
}

void Harness::click(float x, float y) {
    Input::movePointer({x, y});
    Input::pressButton(0);
    step();
    Input::releaseButton(0);
    step();
}

Image Harness::capture() { return display_->capture(); }

void Harness::loadScene(const std::string& name) {
    engine_->scenes().loadScene(name);
    step();
}

void Harness::loadSceneText(const std::string& name, const std::string& json) {
    auto description = parseSceneText(json, "scenes/" + name + ".json", engine_->scenes().product().get());
    engine_->scenes().loadDescription(name, description);
    step();
}

}  // namespace platform::testing
