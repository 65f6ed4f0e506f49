#include "platform/core/detail/Lifecycle.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace platform::detail {

namespace {
// Counted in list entries, not bytes.
constexpr std::size_t kPrefetchAhead = 16;
}

Lifecycle::Lifecycle(Engine& engine) : engine_(engine) {}

// Defined here because the header only forward-declares SceneObject, and unique_ptr needs the full
// type to delete it.
Lifecycle::~Lifecycle() = default;

SceneObject& Lifecycle::createObject(std::string name) {
    objects_.push_back(
        std::unique_ptr<SceneObject>(new SceneObject(engine_, std::move(name), sceneGeneration_)));
    // The reference stays valid when objects_ grows, since the vector holds pointers and not the
    // objects.
    return *objects_.back();
}

void Lifecycle::registerComponent(Component& c) {
    // The callbacks are a bit mask, so a component with kUpdate and kLateUpdate joins two lists.
    // Every component joins the start list, because runFrameCalls skips those not started.
    unsigned callbacks = c.frameCallbacks();
    if (callbacks & kUpdate) updates_.push_back(&c);
    if (callbacks & kFixedUpdate) fixedUpdates_.push_back(&c);
    if (callbacks & kLateUpdate) lateUpdates_.push_back(&c);
    pendingStarts_.push_back(&c);
}

void Lifecycle::createComponent(Component& c) {
    if (c.created_ || !c.alive()) return;
    // Set before the call, so a callback that throws or leads back here does not run twice.
    c.created_ = true;
    c.onCreate();
}

void Lifecycle::endBatch() {
    if (--batchDepth_ > 0) return;
    // Moved out first, so a batch opened by one of these callbacks fills a fresh list instead of
    // changing the one being walked.
    auto creates = std::move(batchCreates_);
    batchCreates_.clear();
    // Components that died or whose object is inactive are passed over and keep created_ false, so
    // runStarts holds them back until they are created.
    for (Component* c : creates)
        if (c->alive() && c->sceneObject().activeInHierarchy())
            Engine::guarded(c->typeName().data(), [&] { createComponent(*c); });
}

void Lifecycle::queueDestroy(SceneObject& o) {
    if (!o.alive() || o.destroyQueued_) return;
    o.destroyQueued_ = true;
    destroyObjects_.push_back(Ref<SceneObject>(o));
}

void Lifecycle::queueDestroy(Component& c) {
    if (!c.alive() || c.destroyQueued_) return;
    c.destroyQueued_ = true;
    destroyComponents_.push_back(Ref<Component>(c));
}

void Lifecycle::destroyObjectNow(SceneObject& root) {
    if (!root.alive()) return;
    // Depth first without recursion (a chain of objects may be as deep as it is long): an object
    // is marked dead on the way down; once all its children have been destroyed, its components
    // are, and then it leaves its parent. So children first leave with their parent, in sibling
    // order, each leaving the front of the list (constant time: see Transform::detachFromParent).
    // Each object on the path down holds a copy of its list of children (a destroy callback may
    // change the list), all kept in one pool: [first, end) of `pool` are its children, and
    // [next, end) the ones still to go.
    struct Pending {
        SceneObject* object;
        std::size_t first, next, end;
    };
    std::vector<Pending> stack;
    std::vector<Transform*> pool;
    std::vector<Component*> walk;
    auto enter = [&](SceneObject& o) {
        o.markDead();
        ++deadObjects_;
        auto children = o.transform_.children();
        const std::size_t first = pool.size();
        pool.insert(pool.end(), children.begin(), children.end());
        stack.push_back({&o, first, first, pool.size()});
    };
    enter(root);
    while (!stack.empty()) {
        Pending& top = stack.back();
        if (top.next < top.end) {
            SceneObject& child = pool[top.next++]->sceneObject();
            if (child.alive()) enter(child);  // may move `top`; it is not used again below
            continue;
        }
        SceneObject& o = *top.object;
        pool.resize(top.first);  // the copy of its children is done with
        stack.pop_back();
        // Walked from a copy: a destroy callback may take a sibling along, which leaves its slot
        // and may close the list up.
        walk.clear();
        for (auto& c : o.components_)
            if (c) walk.push_back(c.get());
        for (Component* c : walk) {
            if (!c->alive()) continue;  // taken along by an earlier one (kept until the frame's end)
            c->markDead();
            c->stopAllRoutines();
            if (c->created_) Engine::guarded(c->typeName().data(), [&] { c->onDestroy(); });
        }
        o.transform_.detachFromParent();
    }
}

void Lifecycle::destroyComponentNow(Component& c) {
    if (!c.alive()) return;
    c.markDead();
    c.stopAllRoutines();
    if (c.created_) Engine::guarded(c.typeName().data(), [&] { c.onDestroy(); });
    // detach hands over ownership. The memory must outlive this call, since the component may be
    // destroying itself from its own callback.
    keepUntilFrameEnd(c.sceneObject().detach(c));
}

void Lifecycle::keepUntilFrameEnd(std::unique_ptr<Component> c) {
    if (c) graveyard_.push_back(std::move(c));
}

void Lifecycle::destroySceneObjects() {
    // Collected first, because onDestroy may create objects and so reallocate objects_. Only roots
    // are tested: a persistent object below a non-persistent root goes with it.
    std::vector<SceneObject*> doomed;
    for (auto& o : objects_)
        if (o->alive() && !o->transform_.parent() && !o->persistent_) doomed.push_back(o.get());
    for (SceneObject* o : doomed) destroyObjectNow(*o);
}

std::vector<SceneObject*> Lifecycle::objects() const {
    std::vector<SceneObject*> out;
    out.reserve(objectCount());
    for (auto& o : objects_)
        if (o->alive()) out.push_back(o.get());
    return out;
}

void Lifecycle::runStarts() {
    if (pendingStarts_.empty()) return;
    std::vector<Component*> snapshot = std::move(startsSpare_);
    snapshot.clear();
    snapshot.swap(pendingStarts_);
    for (Component* c : snapshot) {
        if (!c->alive() || c->started_) continue;
        if (!c->created_ || !c->isActiveAndEnabled()) {
            pendingStarts_.push_back(c);  // starts when first enabled and active
            continue;
        }
        c->started_ = true;
        Engine::guarded(c->typeName().data(), [c] { c->start(); });
    }
    snapshot.clear();
    startsSpare_ = std::move(snapshot);
}

void Lifecycle::runFrameCalls(unsigned which) {
    auto& list = which == kUpdate ? updates_ : which == kFixedUpdate ? fixedUpdates_ : lateUpdates_;
    // Components added during the pass are not called before the next pass; destroyed ones are
    // tombstones (they read as dead) until compact().
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // The components lie apart in memory: ask for the ones a few places ahead early.
        if (i + kPrefetchAhead < n) __builtin_prefetch(list[i + kPrefetchAhead]);
        if (!c->alive() || !c->started_ || !c->enabled_ || !c->objectActive_) continue;
        // Caught per component, so one failing callback does not end the pass for the rest.
        try {
            if (which == kUpdate)
                c->update();
            else if (which == kFixedUpdate)
                c->fixedUpdate();
            else
                c->lateUpdate();
        } catch (...) {
            Log::exception(std::current_exception(), c->typeName());
        }
    }
}

void Lifecycle::runDestroys() {
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& c : components)
        if (c) destroyComponentNow(*c);
    // Taken after the component loop, so objects queued by a component's onDestroy still go in
    // this run. Requests made during the object loop wait for the next one.
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& o : objects)
        if (o) destroyObjectNow(*o);
}

void Lifecycle::applicationQuit() {
    for (auto& o : objects_) {
        if (!o->alive()) continue;
        std::vector<Component*> walk;  // a callback may destroy a sibling
        for (auto& c : o->components_)
            if (c) walk.push_back(c.get());
        for (Component* c : walk)
            if (c->alive() && c->created_)
                Engine::guarded(c->typeName().data(), [&] { c->onApplicationQuit(); });
    }
}

void Lifecycle::destroyAll() {
    std::vector<SceneObject*> roots;
    for (auto& o : objects_)
        if (o->alive() && !o->transform_.parent()) roots.push_back(o.get());
    for (SceneObject* o : roots) destroyObjectNow(*o);
}

bool Lifecycle::compact() {
    if (deadObjects_ == 0 && graveyard_.empty()) return false;
    auto isDead = [](Component* c) { return !c->alive(); };
    // The lists must be cleaned before any memory is freed, because isDead reads each component.
    for (auto* list : {&pendingStarts_, &updates_, &fixedUpdates_, &lateUpdates_})
        std::erase_if(*list, isDead);
    graveyard_.clear();
    if (deadObjects_ > 0) {
        std::erase_if(objects_, [](auto& o) { return !o->alive(); });
        deadObjects_ = 0;
    }
    return true;
}

}  // namespace platform::detail
