#pragma once
// The engine: owns the scene objects, runs the frame loop, and hosts routines, delayed calls,
// the main-thread queue and the engine systems.
//
// One frame:
//   clock -> input -> physics steps -> pending starts -> UI events -> per-frame calls ->
//   main-thread tasks -> delayed and repeating calls -> routines -> tweens -> late calls ->
//   deferred destroys -> render -> end-of-frame routines -> scene switch and quit.
// An exception escaping a callback is logged as an exception and ends that step only.
// Everything here is for the frame thread (the thread that made the engine) unless it says
// otherwise.
//
// Several engines may exist in one process, one after another or side by side (each with its
// own objects, state, folders and log). The current engine of a thread is the one a Scope names
// there: an engine is current on its frame thread from its construction until it is destroyed
// or another engine is made there, and each frame, each destruction and each Scope makes its
// engine current for its length. A thread on which no engine is current (a worker started
// without a Scope) sees the process's only engine when exactly one exists.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EngineContext.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/EngineThreads.h"
#include "platform/core/MainThread.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneSwitch.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"

namespace platform {

class SceneManager;
class RoutineScheduler;
class DelayedCalls;
namespace detail {
class Lifecycle;
struct EngineInternal;
}  // namespace detail

// The engine's settings, with their defaults (change the fields you need).
struct EngineConfig {
    // When set, every frame advances game time by this much (before the time scale), whatever
    // the clock says: deterministic runs.
    std::optional<double> fixedFrameDelta;
    double fixedPhysicsDelta = 0.02;
    int maxPhysicsStepsPerFrame = 8;
};

class Engine {
public:
    // Makes an engine current on this thread for the Scope's life, then puts back the one that
    // was (unless it has ended meanwhile).
    class Scope {
    public:
        explicit Scope(Engine& engine);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Engine* previous_;
    };

    // Starts the engine on the calling thread, which becomes its frame thread and on which it
    // becomes current; the clock defaults to the system clock. Makes the modules' state in a
    // fixed order.
    explicit Engine(EngineConfig config = {}, std::shared_ptr<Clock> clock = nullptr);
    // Destroys every object, waits for its threads, then destroys the systems, then the engine's
    // state, newest first.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current engine of this thread (see the top of this file); std::logic_error when none
    // is. Any thread.
    static Engine& current();
    // Whether an engine is current on this thread. Any thread.
    static bool exists();
    // Wraps `work` so that, on whatever thread it runs, the engine current here and now is
    // current there while it runs (for work handed to a thread of its own).
    template <class F>
    static auto bindCurrent(F&& work) {
        return [engine = exists() ? &current() : nullptr, work = std::forward<F>(work)](auto&&... args) mutable {
            if (!engine || !alive(engine)) return work(std::forward<decltype(args)>(args)...);
            Scope scope(*engine);
            return work(std::forward<decltype(args)>(args)...);
        };
    }
    // Whether `engine` is one that exists now. Any thread.
    static bool alive(const Engine* engine);

    // Runs one frame (the phases at the top of this file); nothing once stopped. Frame thread.
    void runFrame();
    // Runs frames until quit, calling betweenFrames after each; returns the exit code.
    int run(std::function<void()> betweenFrames = nullptr);

    // Ends the loop at the end of this frame: quitting callbacks, every object destroyed. The
    // first exit code asked for is kept.
    void quit(int exitCode = 0);
    // Whether quit (or fail) was asked for.
    bool quitting() const { return quitRequested_; }
    // Whether the loop has ended.
    bool stopped() const { return stopped_; }
    // The exit code run() returns.
    int exitCode() const { return exitCode_; }
    // A fatal content error: logged, and the loop ends with a non-zero exit code.
    void fail(const std::string& message, int exitCode = 2);
    // The first fatal error's message, if any.
    const std::optional<std::string>& failure() const { return failure_; }

    // Game and real time of this engine.
    Time& time() { return time_; }
    // The clock the frames read.
    Clock& clock() { return *clock_; }
    // The queue worker threads hand work to the frame thread through (thread-safe itself).
    const std::shared_ptr<MainThread>& mainThread() { return mainThread_; }
    // Scene loading and switching.
    SceneManager& scenes();  // defined with the scene manager
    // The configuration; fixedFrameDelta may change between frames.
    EngineConfig& config() { return config_; }
    // State owned by this engine, one instance per type; destroyed after every object.
    EngineContext& context() { return context_; }
    // The threads this engine owns (see EngineThreads.h). Any thread.
    EngineThreads& threads() { return *threads_; }

    // Adds a system that takes part in every frame, after those added before.
    void addSystem(std::shared_ptr<EngineSystem> system);
    // The first system of type T, or null.
    template <class T>
    T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // The live objects, in creation order.
    std::vector<SceneObject*> objects() const;
    // The number of live objects.
    std::size_t objectCount() const;

    // Raised once when the application is about to end, before objects are destroyed.
    // (Components also get onApplicationQuit.)
    std::vector<std::function<void()>> quittingHandlers;

    // Runs `call`, logging anything it throws as an exception at `where`; returns false when it
    // threw. Any thread. (A template, so that the frame's many calls make no std::function.)
    template <class F>
    static bool guarded(const char* where, F&& call) {
        try {
            call();
            return true;
        } catch (...) {
            logEscaped(where);
            return false;
        }
    }

private:
    friend struct detail::EngineInternal;
    // Logs the exception being handled as one that escaped a step at `where`.
    static void logEscaped(const char* where);

    void runMainThreadTasks();
    void phaseQuit();
    void destroyAll();
    void compact();

    EngineContext context_;  // first member: destroyed last
    Engine* previous_ = nullptr;  // the engine current on this thread before this one was made
    EngineConfig config_;
    std::shared_ptr<Clock> clock_;
    Time time_;
    double lastClock_ = 0;
    double physicsAccumulator_ = 0;
    std::shared_ptr<MainThread> mainThread_;
    std::unique_ptr<EngineThreads> threads_;
    std::unique_ptr<SceneSwitch> scenes_;  // the scene manager
    std::vector<std::shared_ptr<EngineSystem>> systems_;
    std::unique_ptr<detail::Lifecycle> lifecycle_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<DelayedCalls> delayedCalls_;

    bool quitRequested_ = false;
    bool stopped_ = false;
    int exitCode_ = 0;
    std::optional<std::string> failure_;
};

}  // namespace platform
