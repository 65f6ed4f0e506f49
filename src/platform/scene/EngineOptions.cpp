/*
 * Builds an engine and applies the options to it one step at a time. Several steps, such as the
 * log sinks and the random seed, are static calls that are handed no engine, so they come after
 * the construction that makes the new engine current on this thread. The display and the sound
 * output are installed last.
 */
#include "platform/scene/EngineOptions.h"

#include "platform/core/Random.h"
#include "platform/render/Window.h"
#include "platform/render/OffscreenDisplay.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/ServicesLayer.h"

namespace platform {

namespace {

std::shared_ptr<EngineSystem> makeDisplay(const EngineOptions::Display& d) {
    switch (d.kind) {
        case EngineOptions::DisplayKind::None: return nullptr;
        case EngineOptions::DisplayKind::Window: return std::make_shared<Window>(d.title, d.width, d.height);
        case EngineOptions::DisplayKind::Offscreen: {
            auto display = std::make_shared<OffscreenDisplay>(d.width, d.height);
            display->setDrawEveryFrame(d.drawEveryFrame);
            return display;
        }
    }
    // Reached only by a value outside the enum, which is treated as no display.
    return nullptr;
}

}  // namespace

std::unique_ptr<Engine> makeEngine(const EngineOptions& options) {
    auto engine = std::make_unique<Engine>(options.frames, options.clock);
    for (const auto& sink : options.logSinks) Log::addSink(sink);
    // An optional left unset skips its step, so a seed of 0 still seeds while no seed does not.
    if (options.folders) storage::Folders::use(*options.folders);
    if (options.seed) Random::instance().seed(*options.seed);
    if (options.device) PlatformProfile::use(*options.device);
    if (options.registerTypes) options.registerTypes(TypeRegistry::instance());
    auto& scenes = engine->scenes();
    if (options.product) scenes.setProduct(options.product);
    scenes.setWaitForAsyncLoads(options.waitForAsyncLoads);
    scenes.setAsyncLoadFrames(options.asyncLoadFrames);
    ServicesLayer::get().setRunInline(options.servicesInline);
    // makeDisplay gives null for None, and then no system is added.
    if (auto display = makeDisplay(options.display)) engine->addSystem(std::move(display));
    if (options.audio) AudioSystem::install(*engine, *options.audio);
    return engine;
}

}  // namespace platform
