/*
 * Keeps an object's components and its cached active flag in step with the hierarchy, and leaves
 * creation, registration and destruction to the engine's lifecycle. Detaching a component leaves a
 * null slot, so walks over the list must cope with nulls until it is packed. A change of the
 * active flag first spreads down the tree; only then are routines stopped or waiting creates run.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/detail/EngineInternal.h"

namespace platform {

SceneObject::SceneObject(Engine& engine, std::string name, int sceneGeneration)
    : engine_(&engine), name_(std::move(name)), transform_(*this), sceneGeneration_(sceneGeneration) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::create(std::string name) {
    return detail::lifecycle(Engine::current()).createObject(std::move(name));
}

void SceneObject::refreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    // Reads the parent's cached flag, so a parent must be written before its children are
    // refreshed.
    const bool now = activeSelf_ && (!parent || parent->sceneObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // the children's flags depend on this one only
    activeInHierarchy_ = now;
    for (auto& c : components_)
        if (c) c->objectActive_ = now;
    for (Transform* child : transform_.children()) child->sceneObject().refreshActiveInHierarchy();
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Compared before and after because the object's own flag may change nothing: under an
    // inactive parent both are false, and no routine is stopped or create run.
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    refreshActiveInHierarchy();
    bool nowActive = activeInHierarchy();
    if (wasActive && !nowActive) {
        // Inactive ones must be included: the flags below are already false, so the default walk
        // would return nothing.
        for (Component* c : getComponentsInChildren<Component>(true)) c->stopAllRoutines();
    } else if (!wasActive && nowActive) {
        runPendingCreates();
    }
}

void SceneObject::runPendingCreates() {
    auto& lifecycle = detail::lifecycle(*engine_);
    if (!activeInHierarchy() || lifecycle.inBatch()) return;
    // Callbacks may add or detach components, so the walk goes over a copy of the pointers.
    auto snapshot = std::vector<Component*>();
    for (auto& c : components_)
        if (c) snapshot.push_back(c.get());
    // Checked again at each turn, since an earlier callback may have destroyed or created this
    // component.
    for (Component* c : snapshot)
        if (c->alive() && !c->created_) Engine::guarded(c->typeName().data(), [&] { lifecycle.createComponent(*c); });
    auto view = transform_.children();
    std::vector<Transform*> children(view.begin(), view.end());  // a create may change the list
    for (Transform* child : children) child->sceneObject().runPendingCreates();
}

void SceneObject::setPersistent() {
    transform_.root().sceneObject().persistent_ = true;
}

// Only the root's flag counts, so an object moved under another root takes that root's answer.
bool SceneObject::persistent() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->sceneObject().persistent_;
}

Component& SceneObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    c.objectActive_ = activeInHierarchy_;
    // An index too large for the slot number is stored as kNoSlot, and detach then searches for
    // the component.
    c.slot_ = components_.size() < Component::kNoSlot ? static_cast<std::uint16_t>(components_.size()) : Component::kNoSlot;
    components_.push_back(std::move(component));
    auto& lifecycle = detail::lifecycle(*engine_);
    lifecycle.registerComponent(c);
    // On an inactive object outside a batch neither branch runs; the create waits for
    // runPendingCreates.
    if (lifecycle.inBatch()) lifecycle.deferCreate(c);
    else if (activeInHierarchy()) lifecycle.createComponent(c);  // an exception reaches the caller
    return c;
}

std::unique_ptr<Component> SceneObject::detach(Component& component) {
    std::size_t slot = component.slot_;
    // The slot is only a hint, checked against the pointer; a component that is not in this list
    // gives null.
    if (slot >= components_.size() || components_[slot].get() != &component) {
        auto it = std::find_if(components_.begin(), components_.end(), [&](auto& c) { return c.get() == &component; });
        if (it == components_.end()) return nullptr;
        slot = static_cast<std::size_t>(it - components_.begin());
    }
    auto owned = std::move(components_[slot]);
    component.slot_ = Component::kNoSlot;
    ++leftSlots_;
    // Packing waits for at least nine gaps that are over half the list: with 20 slots the tenth
    // gap does nothing (20 > 20 fails), the eleventh packs the list to 9.
    if (leftSlots_ > 8 && leftSlots_ * 2 > components_.size()) closeLeftSlots();
    return owned;
}

void SceneObject::closeLeftSlots() const {
    std::size_t kept = 0;
    for (auto& c : components_)
        if (c) {
            // Written before the move empties c. Until the first gap an entry moves onto itself,
            // which unique_ptr withstands.
            c->slot_ = kept < Component::kNoSlot ? static_cast<std::uint16_t>(kept) : Component::kNoSlot;
            components_[kept++] = std::move(c);
        }
    components_.resize(kept);
    leftSlots_ = 0;
}

Component* SceneObject::getComponentByTypeName(std::string_view typeName) const {
    for (auto& c : components_)
        if (c && c->alive() && c->typeName() == typeName) return c.get();
    return nullptr;
}

SceneObject* findObjectWhere(const std::function<bool(const SceneObject&)>& match) {
    // By index: a match may create objects.
    auto& objects = detail::lifecycle(Engine::current()).allObjects();
    // The size is read at each turn, so objects that a match creates are looked at too.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SceneObject* o = objects[i].get();
        if (o->activeInHierarchy() && match(*o)) return o;
    }
    return nullptr;
}

SceneObject* findObjectByName(std::string_view name) {
    return findObjectWhere([name](const SceneObject& o) { return o.name() == name; });
}

void destroy(SceneObject& object) { detail::lifecycle(Engine::current()).queueDestroy(object); }
void destroy(Component& component) { detail::lifecycle(Engine::current()).queueDestroy(component); }
void destroyImmediate(SceneObject& object) { detail::lifecycle(Engine::current()).destroyObjectNow(object); }
void destroyImmediate(Component& component) { detail::lifecycle(Engine::current()).destroyComponentNow(component); }

}  // namespace platform
