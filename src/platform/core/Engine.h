#pragma once
// The engine: owns the scene objects, runs the frame loop, and hosts routines, delayed calls,
// the main-thread queue and the engine systems.
//
// One frame:
//   clock -> input -> physics steps -> pending starts -> UI events -> per-frame calls ->
//   main-thread tasks -> delayed and repeating calls -> routines -> tweens -> late calls ->
//   deferred destroys -> render -> end-of-frame routines -> scene switch and quit.
// An exception escaping a callback is logged as an exception and ends that step only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EngineContext.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/MainThread.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"

namespace platform {

class SceneManager;
class ProductSettings;

struct EngineConfig {
    // When set, every frame advances game time by this much (before the time scale), whatever
    // the clock says: deterministic runs.
    std::optional<double> fixedFrameDelta;
    double fixedPhysicsDelta = 0.02;
    int maxPhysicsStepsPerFrame = 8;
};

struct InvokeState {
    Component* host = nullptr;
    std::shared_ptr<const LifeFlag> hostLife;
    double due = 0;
    double period = -1;  // < 0: one shot
    std::function<void()> call;
    bool cancelled = false;
    bool finished = false;
};

// Registers a function that puts a process-wide singleton back to its initial state. The engine
// runs them all when it is destroyed, so each test starts from a fresh process state.
void registerStaticReset(std::function<void()> reset);
void runStaticResets();

class Engine {
public:
    explicit Engine(EngineConfig config = {}, std::shared_ptr<Clock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine. Exactly one exists at a time.
    static Engine& current();
    static bool exists();

    void runFrame();
    // Runs frames until quit; returns the exit code.
    int run(std::function<void()> betweenFrames = nullptr);

    // Ends the loop at the end of this frame: quitting callbacks, every object destroyed.
    void quit(int exitCode = 0);
    bool quitting() const { return quitRequested_; }
    bool stopped() const { return stopped_; }
    int exitCode() const { return exitCode_; }
    // A fatal content error: logged, and the loop ends with a non-zero exit code.
    void fail(const std::string& message, int exitCode = 2);
    const std::optional<std::string>& failure() const { return failure_; }

    Time& time() { return time_; }
    Clock& clock() { return *clock_; }
    const std::shared_ptr<MainThread>& mainThread() { return mainThread_; }
    SceneManager& scenes() { return *scenes_; }
    EngineConfig& config() { return config_; }
    // State owned by this engine, one instance per type; destroyed after every object.
    EngineContext& context() { return context_; }

    void addSystem(std::shared_ptr<EngineSystem> system);
    template <class T>
    T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Objects, in creation order (dead ones are skipped).
    std::vector<SceneObject*> objects() const;
    std::size_t objectCount() const;

    // Raised once when the application is about to end, before objects are destroyed.
    // (Components also get onApplicationQuit.)
    std::vector<std::function<void()>> quittingHandlers;

    // --- used by SceneObject, Component and the scene builder ---------------------------------
    SceneObject& createObject(std::string name);
    void registerComponent(Component& c);
    void createComponent(Component& c);
    void queueDestroy(SceneObject& o);
    void queueDestroy(Component& c);
    void destroyObjectNow(SceneObject& o);
    void destroyComponentNow(Component& c);
    void keepUntilFrameEnd(std::unique_ptr<Component> c);
    RoutineHandle startRoutine(Component& host, Routine routine);
    void stopRoutine(RoutineState& state);
    std::shared_ptr<InvokeState> addInvoke(Component& host, std::function<void()> call, double delay,
                                           double period);
    void cancelInvokesOf(const Component& host);
    // While a batch is open (a scene or template being built), creation callbacks wait;
    // closing the outermost batch runs them in order of addition.
    void beginBatch() { ++batchDepth_; }
    void endBatch();
    bool inBatch() const { return batchDepth_ > 0; }
    void deferCreate(Component& c) { batchCreates_.push_back(&c); }
    // Destroys every object not marked persistent (a scene change).
    void destroySceneObjects();
    void notifySceneUnloading();
    int sceneGeneration() const { return sceneGeneration_; }
    void nextSceneGeneration() { ++sceneGeneration_; }

    // Runs `call`, logging anything it throws; returns false when it threw.
    static bool guarded(const char* where, const std::function<void()>& call);

private:
    void phaseStarts();
    void phaseFrameCalls(unsigned which);
    void phaseMainThread();
    void phaseInvokes();
    void phaseRoutines();
    void phaseEndOfFrame();
    void phaseDestroys();
    void phaseQuit();
    void resume(const std::shared_ptr<RoutineState>& state);
    void resumeWhere(const std::function<bool(const RoutineState&)>& due);
    void enterWait(RoutineState& state);
    bool waitOver(const RoutineState& state) const;
    void compact();
    void destroyAll();

    EngineContext context_;  // first member: destroyed last
    EngineConfig config_;
    std::shared_ptr<Clock> clock_;
    Time time_;
    double lastClock_ = 0;
    double physicsAccumulator_ = 0;
    std::shared_ptr<MainThread> mainThread_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::shared_ptr<EngineSystem>> systems_;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::size_t deadObjects_ = 0;
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> updates_, fixedUpdates_, lateUpdates_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::unique_ptr<Component>> graveyard_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<std::shared_ptr<InvokeState>> invokes_;
    std::vector<Component*> batchCreates_;
    int batchDepth_ = 0;
    std::uint64_t endOfFrameGeneration_ = 1;
    int sceneGeneration_ = 0;

    bool quitRequested_ = false;
    bool stopped_ = false;
    int exitCode_ = 0;
    std::optional<std::string> failure_;
};

template <class T>
T* findObjectOfType() {
    for (SceneObject* o : Engine::current().objects())
        if (o->activeInHierarchy())
            if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

}  // namespace platform
