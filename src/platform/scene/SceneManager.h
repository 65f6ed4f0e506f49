#pragma once
// Scenes by name: plain and asynchronous loads, the active scene's name.
// A load takes effect at the scene-switch phase of a frame, never inside its caller: the old
// scene's objects (all but the persistent ones) are destroyed, the new scene becomes active,
// then its objects are built.

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/SceneSwitch.h"
#include "platform/resources/LoadedProduct.h"
#include "platform/routine/AsyncOperation.h"
#include "platform/scene/SceneDescription.h"

namespace platform {

class Engine;

class SceneManager : public SceneSwitch {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager() override;

    void setProduct(std::shared_ptr<const Product> product);
    const std::shared_ptr<const Product>& product() const { return loaded_.product; }
    Resources& resources() { return *loaded_.resources; }

    // The file is read at the scene-switch phase of this frame.
    void loadScene(const std::string& name);
    // The file is read on a worker thread; the scene is activated at the first scene-switch
    // phase after that, when the operation turns done.
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);
    // Builds a scene from a checked description at the next scene-switch phase (tests, tools).
    void loadDescription(const std::string& name, std::shared_ptr<const SceneDescription> description);

    const std::string& activeSceneName() const { return active_; }
    bool loadPending() const { return !pending_.empty(); }

    // Runs once, before the first scene is built.
    void addLoadTimeHook(std::function<void()> hook) { loadTimeHooks_.push_back(std::move(hook)); }
    // Raised after a scene's objects are built, with its name.
    Event<const std::string&> sceneLoaded;

    void applyPending() override;  // the frame loop's scene-switch phase

    // Repeatable runs (tests, scripted and frame-limited runs of the program): an asynchronous
    // load is activated at the first scene switch after it was asked for, the frame waiting for
    // the worker if need be, so game time never runs on while a file is read.
    void setWaitForAsyncLoads(bool wait) { loaded_.waitsForAsyncLoads = wait; }
    // Whether asynchronous work is waited for at frame boundaries (scripted, repeatable runs).
    bool waitsForAsyncLoads() const { return loaded_.waitsForAsyncLoads; }
    // Deterministic slow loads (tests): an asynchronous load stays pending for this many scene
    // switches after it was asked for, as a large scene read on a slow device would.
    void setAsyncLoadFrames(int frames) { asyncLoadFrames_ = frames; }

private:
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
        std::future<std::shared_ptr<const SceneDescription>> parsed;
        std::shared_ptr<const SceneDescription> ready;
        int framesLeft = 0;
    };
    void activate(const std::string& name, const SceneDescription& description);

    Engine& engine_;
    LoadedProduct& loaded_;  // in the engine's context
    std::vector<Pending> pending_;
    std::vector<std::function<void()>> loadTimeHooks_;
    bool hooksRun_ = false;
    int asyncLoadFrames_ = 0;
    std::string active_;
};

}  // namespace platform
