/*
 * Drives the frame loop and keeps track of which engine each thread works for. Construction
 * registers the engine, makes it current and builds its parts; after that runFrame() moves time
 * forward once and leads the systems, the lifecycle, the queues and the routines through the
 * frame. quit() and fail() only record a request, which phaseQuit() acts on near the frame's end,
 * before compact() sweeps what was destroyed. The destructor destroys objects, joins threads and
 * clears state while the engine is still registered.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/detail/EngineInternal.h"
#include "platform/core/ModuleStates.h"

namespace platform {

namespace {

// The engine current on this thread (see Engine::Scope).
thread_local Engine* t_current = nullptr;

// The engines that exist, and the only one when exactly one does: what a thread on which no
// engine is current sees. Written when an engine starts and ends; read by any thread.
std::mutex g_liveMutex;
std::vector<Engine*> g_live;
std::atomic<Engine*> g_sole = nullptr;

void addLive(Engine* engine) {
    std::lock_guard lock(g_liveMutex);
    g_live.push_back(engine);
    // Worked out anew on each change: a second engine sets it to null, and ending one of two
    // brings the survivor back.
    g_sole = g_live.size() == 1 ? g_live.front() : nullptr;
}

void removeLive(Engine* engine) {
    std::lock_guard lock(g_liveMutex);
    std::erase(g_live, engine);
    g_sole = g_live.size() == 1 ? g_live.front() : nullptr;
}

Engine* lookup() {
    if (Engine* engine = t_current) return engine;
    return g_sole.load(std::memory_order_acquire);
}

// What the thread had current before, unless it has ended meanwhile.
Engine* stillAlive(Engine* engine) { return engine && Engine::alive(engine) ? engine : nullptr; }

constexpr double kTimeEpsilon = 1e-9;

}  // namespace

Time& Time::get() { return Engine::current().time(); }

namespace {
EngineContext& detachedContext() {
    static EngineContext context;
    return context;
}
}  // namespace

EngineContext& currentContext() {
    Engine* engine = lookup();
    return engine ? engine->context() : detachedContext();
}

bool Engine::alive(const Engine* engine) {
    std::lock_guard lock(g_liveMutex);
    return std::find(g_live.begin(), g_live.end(), engine) != g_live.end();
}

Engine::Scope::Scope(Engine& engine) : previous_(t_current) { t_current = &engine; }

Engine::Scope::~Scope() { t_current = stillAlive(previous_); }

Engine::Engine(EngineConfig config, std::shared_ptr<Clock> clock)
    : previous_(t_current),
      config_(config),
      clock_(clock ? std::move(clock) : std::make_shared<SystemClock>()),
      mainThread_(std::make_shared<MainThread>()),
      threads_(std::make_unique<EngineThreads>(*this)) {
    // Registered and current before the modules' state is made, so that currentContext() called
    // from there finds this engine's context and not the detached one.
    addLive(this);
    t_current = this;
    try {
        detachedContext().clear();
        detail::makeModuleStates(context_);
        time_.fixedDeltaTime_ = config_.fixedPhysicsDelta;
        // The first frame measures its delta from here.
        lastClock_ = clock_->now();
        time_.utc_ = clock_->utcSeconds();
        lifecycle_ = std::make_unique<detail::Lifecycle>(*this);
        routines_ = std::make_unique<RoutineScheduler>(time_);
        delayedCalls_ = std::make_unique<DelayedCalls>(time_);
        scenes_ = detail::makeSceneSwitch(*this);
    } catch (...) {
        context_.clear();
        // A failed start leaves no engine behind.
        removeLive(this);
        t_current = stillAlive(previous_);
        throw;
    }
}

Engine::~Engine() {
    {
        // Makes this engine current for the teardown, whichever one the thread had. Threads are
        // joined before the systems and the context go, since their work may still use both.
        Scope scope(*this);
        destroyAll();
        threads_->joinAll();
        systems_.clear();
        scenes_.reset();
        context_.clear();
        detachedContext().clear();
    }
    removeLive(this);
    // The scope above has put back what was current before; when that was this engine, the one
    // before it takes over.
    if (t_current == this) t_current = stillAlive(previous_);
}

Engine& Engine::current() {
    Engine* engine = lookup();
    if (!engine) throw std::logic_error("No engine is running.");
    return *engine;
}

bool Engine::exists() { return lookup() != nullptr; }

void Engine::logEscaped(const char* where) { Log::exception(std::current_exception(), where); }

void Engine::addSystem(std::shared_ptr<EngineSystem> system) { systems_.push_back(std::move(system)); }

std::vector<SceneObject*> Engine::objects() const { return lifecycle_->objects(); }

std::size_t Engine::objectCount() const { return lifecycle_->objectCount(); }

void detail::EngineInternal::notifySceneUnloading(Engine& e) {
    for (auto& s : e.systems_) Engine::guarded("scene unloading", [&] { s->sceneUnloading(); });
}

// --- the frame -----------------------------------------------------------------------------------

void Engine::runFrame() {
    if (stopped_) return;
    Scope scope(*this);
    // Clock.
    double now = clock_->now();
    double realDelta = now - lastClock_;
    lastClock_ = now;
    double unscaled = config_.fixedFrameDelta ? *config_.fixedFrameDelta : realDelta;
    // A clock that runs backwards gives a delta of 0 and a long stall is cut to maximumDeltaTime_,
    // while realtime_ below takes the uncut delta unless a fixed one is set.
    unscaled = std::clamp(unscaled, 0.0, time_.maximumDeltaTime_);
    ++time_.frameCount_;
    time_.unscaledDeltaTime_ = unscaled;
    time_.unscaledTime_ += unscaled;
    time_.deltaTime_ = unscaled * time_.timeScale_;
    time_.time_ += time_.deltaTime_;
    time_.realtime_ += config_.fixedFrameDelta ? unscaled : realDelta;
    time_.utc_ = clock_->utcSeconds();

    for (auto& s : systems_) guarded("input", [&] { s->pollInput(); });

    // Physics steps on game time.
    physicsAccumulator_ += time_.deltaTime_;
    double step = time_.fixedDeltaTime_;
    int steps = 0;
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 stays for the next frame.
    // The epsilon still counts a sum that rounding left just short of a step.
    while (step > 0 && physicsAccumulator_ + kTimeEpsilon >= step && steps < config_.maxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= step;
        ++steps;
        lifecycle_->runFrameCalls(detail::kFixedUpdate);
        for (auto& s : systems_) guarded("physics", [&] { s->physicsStep(step); });
    }
    // At the cap the backlog is dropped, so it cannot grow from frame to frame: with a step of
    // 0.02 and a cap of 8, 0.2 accumulated runs 0.16 and discards 0.04.
    if (steps == config_.maxPhysicsStepsPerFrame) physicsAccumulator_ = 0;

    lifecycle_->runStarts();
    for (auto& s : systems_) guarded("ui", [&] { s->uiEvents(); });
    lifecycle_->runFrameCalls(detail::kUpdate);
    runMainThreadTasks();
    delayedCalls_->run();
    routines_->resumeDue();
    for (auto& s : systems_) guarded("waits", [&] { s->resumeWaits(); });
    for (auto& s : systems_) guarded("tweens", [&] { s->advanceTweens(time_.deltaTime_); });
    lifecycle_->runFrameCalls(detail::kLateUpdate);
    lifecycle_->runDestroys();
    for (auto& s : systems_) guarded("render", [&] { s->render(); });
    routines_->resumeEndOfFrame();
    if (scenes_) scenes_->applyPending();
    // Passes the present exit code, so a system's request leaves it unchanged.
    for (auto& s : systems_)
        if (s->quitRequested()) quit(exitCode_);
    phaseQuit();
    compact();
}

int Engine::run(std::function<void()> betweenFrames) {
    while (!stopped_) {
        runFrame();
        if (betweenFrames && !stopped_) betweenFrames();
    }
    return exitCode_;
}

void Engine::quit(int exitCode) {
    if (!quitRequested_) exitCode_ = exitCode;
    quitRequested_ = true;
}

void Engine::fail(const std::string& message, int exitCode) {
    Log::error(message);
    if (!failure_) failure_ = message;
    // Overrides a code set by quit(), and a later failure overrides this one, while failure_ keeps
    // the first message.
    exitCode_ = exitCode;
    quitRequested_ = true;
}

void Engine::runMainThreadTasks() {
    std::vector<std::function<void()>> tasks;
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mainThread_->mutex_);
        // Taken out under the lock but run after its release, so a task may queue more work; that
        // work waits for the next frame.
        tasks.swap(mainThread_->tasks_);
        auto& delayed = mainThread_->delayed_;
        // A negative due marks a task no frame has seen yet. Its delay counts from this frame's
        // realtime_: first seen at 10 with a delay of 0.5, it is due at 10.5.
        for (auto& d : delayed)
            if (d.due < 0) d.due = time_.realtime_ + d.delay;
        for (auto it = delayed.begin(); it != delayed.end();) {
            if (time_.realtime_ + kTimeEpsilon >= it->due) {
                due.push_back(std::move(it->task));
                it = delayed.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& t : tasks) guarded("main-thread task", t);
    for (auto& t : due) guarded("main-thread task", t);
}

void Engine::compact() {
    // Memory of destroyed objects and components is released only here, between frames, so
    // that a callback may destroy itself or others and keep running.
    routines_->compact();
    if (lifecycle_->compact()) delayedCalls_->compact();
}

void Engine::phaseQuit() {
    if (!quitRequested_ || stopped_) return;
    for (auto& h : quittingHandlers) guarded("quitting", h);
    lifecycle_->applicationQuit();
    destroyAll();
    // Set last; from here on runFrame() returns at once and the loop in run() ends.
    stopped_ = true;
}

void Engine::destroyAll() {
    lifecycle_->destroyAll();
    compact();
}

}  // namespace platform
