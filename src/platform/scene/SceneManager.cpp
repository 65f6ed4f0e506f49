/*
 * Queues scene loads and carries them out at the frame's scene-switch phase. The three load
 * methods only append to pending_; applyPending works from the front, gets a description from
 * whichever source the entry has, and hands it to activate, which replaces the old scene. Order is
 * kept, so a load that is not ready holds back those queued behind it. A failed read or build is
 * passed to the engine's fail.
 */
#include "platform/scene/SceneManager.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/detail/EngineInternal.h"
#include "platform/core/Log.h"
#include "platform/scene/ContentChecker.h"
#include "platform/reflection/SceneError.h"
#include "platform/scene/SceneParser.h"

namespace platform {

namespace {
const detail::SceneSwitchMaker sceneManagerMaker([](Engine& engine) -> std::unique_ptr<SceneSwitch> {
    return std::make_unique<SceneManager>(engine);
});
}  // namespace

SceneManager& Engine::scenes() {
    if (!scenes_) throw std::logic_error("The engine has no scene manager.");
    // The cast is unchecked and relies on the scene switch being the SceneManager that the maker
    // above creates.
    return static_cast<SceneManager&>(*scenes_);
}

SceneManager::SceneManager(Engine& engine) : engine_(engine), loaded_(engine.context().get<LoadedProduct>()) {}

SceneManager::~SceneManager() {
    // Reads still running are bound to this engine, so they must end before it goes. wait() does
    // not rethrow, so a failed read is dropped here.
    for (auto& p : pending_)
        if (p.parsed.valid()) p.parsed.wait();
}

void SceneManager::setProduct(std::shared_ptr<const Product> product) {
    loaded_.product = std::move(product);
    // Built from the member, since the parameter is empty after the move. The old Resources is
    // destroyed, so references from resources() do not outlive this call.
    loaded_.resources = std::make_unique<Resources>(loaded_.product);
}

void SceneManager::loadScene(const std::string& name) {
    Pending p;
    p.name = name;
    pending_.push_back(std::move(p));
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name) {
    Pending p;
    p.name = name;
    p.operation = std::make_shared<AsyncOperation>();
    // The worker holds its own pointer, so a later setProduct neither changes nor frees the
    // product it reads.
    auto product = loaded_.product;
    p.parsed = std::async(std::launch::async, Engine::bindCurrent([name, product] {
        if (!product) throw SceneError("scenes/" + name + ".json", "", "", "no product is loaded");
        return parseSceneFile(name, *product);
    }));
    p.framesLeft = asyncLoadFrames_;
    auto op = p.operation;
    pending_.push_back(std::move(p));
    return op;
}

void SceneManager::loadDescription(const std::string& name, std::shared_ptr<const SceneDescription> description) {
    Pending p;
    p.name = name;
    p.ready = std::move(description);
    pending_.push_back(std::move(p));
}

void SceneManager::applyPending() {
    while (!pending_.empty() && !engine_.quitting()) {
        Pending& p = pending_.front();
        // With a count of 2, two calls return here and the third goes on. Only the front entry
        // counts down.
        if (p.framesLeft > 0) {
            --p.framesLeft;
            return;
        }
        // When loads are waited for, this test is skipped and get() below blocks until the worker
        // is done.
        if (p.parsed.valid() && !loaded_.waitsForAsyncLoads &&
            p.parsed.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;  // still reading; activation waits for a later frame
        std::shared_ptr<const SceneDescription> description;
        try {
            // get() rethrows what the worker threw, so asynchronous and plain loads fail through
            // the same handlers.
            if (p.ready) description = p.ready;
            else if (p.parsed.valid()) description = p.parsed.get();
            else if (!loaded_.product) throw SceneError("scenes/" + p.name + ".json", "", "", "no product is loaded");
            else description = parseSceneFile(p.name, *loaded_.product);
        } catch (const SceneError& e) {
            pending_.erase(pending_.begin());
            engine_.fail(std::string("Scene error: ") + SceneError(e.file(), e.object(), e.field(), explainSceneError(e)).what());
            return;
        } catch (const std::exception& e) {
            // Out of memory, say: the message names the file it was reading.
            const std::string file = "scenes/" + p.name + ".json";
            pending_.erase(pending_.begin());
            engine_.fail(std::string("Scene error: ") + file + ": " + e.what());
            return;
        }
        // Moved out first because p refers into the vector, and activate can run code that queues
        // another load and reallocates it. Such a load can be applied by this same loop.
        Pending taken = std::move(p);
        pending_.erase(pending_.begin());
        activate(taken.name, *description);
        if (taken.operation) taken.operation->complete();
    }
}

void SceneManager::activate(const std::string& name, const SceneDescription& description) {
    if (!hooksRun_) {
        hooksRun_ = true;
        for (auto& hook : loadTimeHooks_) Engine::guarded("load-time hook", hook);
    }
    // Listeners are told while the old objects still exist; the name changes only once those are
    // destroyed.
    detail::EngineInternal::notifySceneUnloading(engine_);
    detail::lifecycle(engine_).destroySceneObjects();
    detail::lifecycle(engine_).nextSceneGeneration();
    active_ = name;
    try {
        buildDescription(description);
    } catch (const std::exception& e) {
        // The old scene is already gone and the new name is active by now; sceneLoaded is not
        // raised for a scene that failed to build.
        engine_.fail(std::string("Scene error: ") + description.file + ": " + e.what());
        return;
    }
    sceneLoaded.raise(name);
}

}  // namespace platform
