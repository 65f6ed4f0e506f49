#include "platform/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/routine/RoutineState.h"
#include "platform/scene/SceneManager.h"

namespace platform {

namespace {

Engine* g_current = nullptr;

std::vector<std::function<void()>>& staticResets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

constexpr double kTimeEpsilon = 1e-9;

}  // namespace

void registerStaticReset(std::function<void()> reset) { staticResets().push_back(std::move(reset)); }

void runStaticResets() {
    for (auto& reset : staticResets()) reset();
}

Time& Time::get() { return Engine::current().time(); }

Engine::Engine(EngineConfig config, std::shared_ptr<Clock> clock)
    : config_(config),
      clock_(clock ? std::move(clock) : std::make_shared<SystemClock>()),
      mainThread_(std::make_shared<MainThread>()) {
    if (g_current) throw std::logic_error("Only one engine may exist at a time.");
    g_current = this;
    runStaticResets();
    time_.fixedDeltaTime_ = config_.fixedPhysicsDelta;
    lastClock_ = clock_->now();
    time_.utc_ = clock_->utcSeconds();
    scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
    destroyAll();
    systems_.clear();
    scenes_.reset();
    context_.clear();
    runStaticResets();
    g_current = nullptr;
}

Engine& Engine::current() {
    if (!g_current) throw std::logic_error("No engine is running.");
    return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

bool Engine::guarded(const char* where, const std::function<void()>& call) {
    try {
        call();
        return true;
    } catch (...) {
        Log::exception(std::current_exception(), where);
        return false;
    }
}

void Engine::addSystem(std::shared_ptr<EngineSystem> system) { systems_.push_back(std::move(system)); }

std::vector<SceneObject*> Engine::objects() const {
    std::vector<SceneObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_)
        if (o->alive()) out.push_back(o.get());
    return out;
}

std::size_t Engine::objectCount() const { return objects_.size() - deadObjects_; }

// --- the frame -----------------------------------------------------------------------------------

void Engine::runFrame() {
    if (stopped_) return;
    // Clock.
    double now = clock_->now();
    double realDelta = now - lastClock_;
    lastClock_ = now;
    double unscaled = config_.fixedFrameDelta ? *config_.fixedFrameDelta : realDelta;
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
    while (step > 0 && physicsAccumulator_ + kTimeEpsilon >= step && steps < config_.maxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= step;
        ++steps;
        phaseFrameCalls(detail::kFixedUpdate);
        for (auto& s : systems_) guarded("physics", [&] { s->physicsStep(step); });
    }
    if (steps == config_.maxPhysicsStepsPerFrame) physicsAccumulator_ = 0;

    phaseStarts();
    for (auto& s : systems_) guarded("ui", [&] { s->uiEvents(); });
    phaseFrameCalls(detail::kUpdate);
    phaseMainThread();
    phaseInvokes();
    phaseRoutines();
    for (auto& s : systems_) guarded("tweens", [&] { s->advanceTweens(time_.deltaTime_); });
    phaseFrameCalls(detail::kLateUpdate);
    phaseDestroys();
    for (auto& s : systems_) guarded("render", [&] { s->render(); });
    phaseEndOfFrame();
    scenes_->applyPending();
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
    exitCode_ = exitCode;
    quitRequested_ = true;
}

void Engine::phaseStarts() {
    if (pendingStarts_.empty()) return;
    auto snapshot = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (Component* c : snapshot) {
        if (!c->alive() || c->started_) continue;
        if (!c->created_ || !c->isActiveAndEnabled()) {
            pendingStarts_.push_back(c);  // starts when first enabled and active
            continue;
        }
        c->started_ = true;
        guarded(c->typeName().data(), [c] { c->start(); });
    }
}

void Engine::phaseFrameCalls(unsigned which) {
    auto& list = which == detail::kUpdate ? updates_ : which == detail::kFixedUpdate ? fixedUpdates_ : lateUpdates_;
    // Components added during the pass are not called before the next pass.
    // Destroyed components stay in the list as tombstones (they read as dead) until compact().
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c->alive() || !c->started_ || !c->enabled_ || !c->objectActive_) continue;
        try {
            if (which == detail::kUpdate) c->update();
            else if (which == detail::kFixedUpdate) c->fixedUpdate();
            else c->lateUpdate();
        } catch (...) {
            Log::exception(std::current_exception(), c->typeName());
        }
    }
}

void Engine::phaseMainThread() {
    std::vector<std::function<void()>> tasks;
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mainThread_->mutex_);
        tasks.swap(mainThread_->tasks_);
        auto& delayed = mainThread_->delayed_;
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

void Engine::phaseInvokes() {
    const std::size_t n = invokes_.size();
    bool sawFinished = false;
    for (std::size_t i = 0; i < n; ++i) {
        auto inv = invokes_[i];
        if (inv->cancelled || !inv->hostLife->alive) {
            inv->finished = true;
            sawFinished = true;
            continue;
        }
        if (time_.time_ + kTimeEpsilon < inv->due) continue;
        if (inv->period >= 0) {
            inv->due += inv->period;
        } else {
            inv->finished = true;
            sawFinished = true;
        }
        guarded(inv->host->typeName().data(), inv->call);
    }
    if (sawFinished) std::erase_if(invokes_, [](auto& i) { return i->finished || i->cancelled; });
}

// --- routines ------------------------------------------------------------------------------------

RoutineHandle Engine::startRoutine(Component& host, Routine routine) {
    if (!host.alive() || !host.sceneObject().activeInHierarchy()) {
        Log::error("Routine not started: the object '" + host.sceneObject().name() + "' is inactive.");
        return {};
    }
    if (!routine.valid()) return {};
    auto state = std::make_shared<RoutineState>();
    state->routine = std::move(routine);
    state->host = &host;
    state->hostLife = host.lifeFlag();
    std::erase_if(host.routines_, [](auto& r) { return r->finished; });
    host.routines_.push_back(state);
    routines_.push_back(state);
    RoutineHandle handle{state};
    resume(state);
    return handle;
}

void Engine::stopRoutine(RoutineState& state) {
    if (state.finished) return;
    state.finished = true;
    // A running routine's frame is destroyed when its step returns.
    if (!state.running) state.routine = Routine();
}

void Engine::resume(const std::shared_ptr<RoutineState>& state) {
    RoutineState& s = *state;
    bool more = false;
    s.running = true;
    try {
        more = s.routine.step();
    } catch (...) {
        Log::exception(std::current_exception(), s.host->typeName());
        more = false;
    }
    s.running = false;
    if (s.finished || !more) {
        s.finished = true;
        s.routine = Routine();
        return;
    }
    enterWait(s);
}

void Engine::enterWait(RoutineState& s) {
    Wait& w = s.routine.current();
    s.frame = time_.frameCount_;
    s.endOfFrameGeneration = endOfFrameGeneration_;
    switch (w.kind) {
        case Wait::Kind::Seconds: s.until = time_.time_ + w.seconds; break;
        case Wait::Kind::SecondsRealtime: s.until = time_.realtime_ + w.seconds; break;
        case Wait::Kind::Nested: {
            auto nested = std::move(w.nested);
            w.kind = Wait::Kind::Routine;
            w.routine = startRoutine(*s.host, std::move(*nested));
            break;
        }
        default: break;
    }
}

bool Engine::waitOver(const RoutineState& s) const {
    const Wait& w = s.routine.current();
    if (w.kind == Wait::Kind::EndOfFrame) return false;
    if (time_.frameCount_ <= s.frame) return false;
    switch (w.kind) {
        case Wait::Kind::NextFrame: return true;
        case Wait::Kind::Seconds: return time_.time_ + kTimeEpsilon >= s.until;
        case Wait::Kind::SecondsRealtime: return time_.realtime_ + kTimeEpsilon >= s.until;
        case Wait::Kind::Until: return !w.condition || w.condition();
        case Wait::Kind::Routine: return !w.routine.running();
        case Wait::Kind::Operation: return !w.operation || w.operation->isDone();
        default: return true;
    }
}

void Engine::resumeWhere(const std::function<bool(const RoutineState&)>& due) {
    // Routines started during the pass wait for the next one.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto state = routines_[i];
        if (state->finished || state->running) continue;
        if (!state->hostLife->alive) {
            stopRoutine(*state);
            continue;
        }
        bool over = false;
        if (!guarded("routine wait", [&] { over = due(*state); })) {
            stopRoutine(*state);
            continue;
        }
        if (over) resume(state);
    }
}

void Engine::phaseRoutines() {
    resumeWhere([this](const RoutineState& s) { return waitOver(s); });
}

void Engine::phaseEndOfFrame() {
    // Routines that ask for the end of the frame while this phase runs resume at the next one.
    const std::uint64_t generation = endOfFrameGeneration_++;
    resumeWhere([generation](const RoutineState& s) {
        return s.routine.current().kind == Wait::Kind::EndOfFrame && s.endOfFrameGeneration <= generation;
    });
}

// --- delayed calls ---------------------------------------------------------------------------

std::shared_ptr<InvokeState> Engine::addInvoke(Component& host, std::function<void()> call, double delay,
                                               double period) {
    auto inv = std::make_shared<InvokeState>();
    inv->host = &host;
    inv->hostLife = host.lifeFlag();
    inv->due = time_.time_ + delay;
    inv->period = period;
    inv->call = std::move(call);
    invokes_.push_back(inv);
    return inv;
}

void Engine::cancelInvokesOf(const Component& host) {
    for (auto& inv : invokes_)
        if (inv->host == &host) inv->cancelled = true;
}

// --- objects -------------------------------------------------------------------------------------

SceneObject& Engine::createObject(std::string name) {
    objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), sceneGeneration_)));
    return *objects_.back();
}

void Engine::registerComponent(Component& c) {
    unsigned callbacks = c.frameCallbacks();
    if (callbacks & detail::kUpdate) updates_.push_back(&c);
    if (callbacks & detail::kFixedUpdate) fixedUpdates_.push_back(&c);
    if (callbacks & detail::kLateUpdate) lateUpdates_.push_back(&c);
    pendingStarts_.push_back(&c);
}

void Engine::createComponent(Component& c) {
    if (c.created_ || !c.alive()) return;
    c.created_ = true;
    c.onCreate();
}

void Engine::endBatch() {
    if (--batchDepth_ > 0) return;
    auto creates = std::move(batchCreates_);
    batchCreates_.clear();
    for (Component* c : creates)
        if (c->alive() && c->sceneObject().activeInHierarchy())
            guarded(c->typeName().data(), [&] { createComponent(*c); });
}

void Engine::queueDestroy(SceneObject& o) {
    if (!o.alive() || o.destroyQueued_) return;
    o.destroyQueued_ = true;
    destroyObjects_.push_back(Ref<SceneObject>(o));
}

void Engine::queueDestroy(Component& c) {
    if (!c.alive() || c.destroyQueued_) return;
    c.destroyQueued_ = true;
    destroyComponents_.push_back(Ref<Component>(c));
}

void Engine::destroyObjectNow(SceneObject& o) {
    if (!o.alive()) return;
    o.markDead();
    ++deadObjects_;
    // Children first leave with their parent.
    auto children = o.transform_.children();
    for (Transform* child : children) destroyObjectNow(child->sceneObject());
    for (auto& c : o.components_) {
        if (!c->alive()) continue;
        c->markDead();
        c->stopAllRoutines();
        if (c->created_) guarded(c->typeName().data(), [&] { c->onDestroy(); });
    }
    o.transform_.detachFromParent();
}

void Engine::destroyComponentNow(Component& c) {
    if (!c.alive()) return;
    c.markDead();
    c.stopAllRoutines();
    if (c.created_) guarded(c.typeName().data(), [&] { c.onDestroy(); });
    keepUntilFrameEnd(c.sceneObject().detach(c));
}

void Engine::keepUntilFrameEnd(std::unique_ptr<Component> c) {
    if (c) graveyard_.push_back(std::move(c));
}

void Engine::phaseDestroys() {
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& c : components)
        if (c) destroyComponentNow(*c);
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& o : objects)
        if (o) destroyObjectNow(*o);
}

void Engine::notifySceneUnloading() {
    for (auto& s : systems_) guarded("scene unloading", [&] { s->sceneUnloading(); });
}

void Engine::destroySceneObjects() {
    std::vector<SceneObject*> doomed;
    for (auto& o : objects_)
        if (o->alive() && !o->transform_.parent() && !o->persistent_) doomed.push_back(o.get());
    for (SceneObject* o : doomed) destroyObjectNow(*o);
}

void Engine::compact() {
    // Memory of destroyed objects and components is released only here, between frames, so
    // that a callback may destroy itself or others and keep running.
    std::erase_if(routines_, [](auto& r) { return r->finished; });
    if (deadObjects_ == 0 && graveyard_.empty()) return;
    auto isDead = [](Component* c) { return !c->alive(); };
    for (auto* list : {&pendingStarts_, &updates_, &fixedUpdates_, &lateUpdates_}) std::erase_if(*list, isDead);
    std::erase_if(invokes_, [](auto& i) { return !i->hostLife->alive; });
    graveyard_.clear();
    if (deadObjects_ > 0) {
        std::erase_if(objects_, [](auto& o) { return !o->alive(); });
        deadObjects_ = 0;
    }
}

void Engine::phaseQuit() {
    if (!quitRequested_ || stopped_) return;
    for (auto& h : quittingHandlers) guarded("quitting", h);
    for (auto& o : objects_) {
        if (!o->alive()) continue;
        for (auto& c : o->components_)
            if (c->alive() && c->created_) guarded(c->typeName().data(), [&] { c->onApplicationQuit(); });
    }
    destroyAll();
    stopped_ = true;
}

void Engine::destroyAll() {
    std::vector<SceneObject*> roots;
    for (auto& o : objects_)
        if (o->alive() && !o->transform_.parent()) roots.push_back(o.get());
    for (SceneObject* o : roots) destroyObjectNow(*o);
    compact();
}

}  // namespace platform
