#pragma once
// Scene objects: a name, an active flag, a transform and components in order of addition.
// Frame thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {

class Engine;
namespace detail {
class Lifecycle;
}

class SceneObject : public Lifetime {
public:
    // Creates an active object at the origin, without a parent, in the active scene.
    // std::logic_error when no engine is running.
    static SceneObject& create(std::string name);

    ~SceneObject();

    // The object's name (not unique).
    const std::string& name() const { return name_; }
    // Renames the object.
    void setName(std::string name) { name_ = std::move(name); }
    // The name, as logs print the object.
    std::string toString() const { return name_; }

    // The object's transform.
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // The object's own active flag, whatever its ancestors'.
    bool activeSelf() const { return activeSelf_; }
    // Whether this object and every ancestor are active and the object is alive. O(1): kept up to
    // date when this object or an ancestor changes its active flag or its parent.
    bool activeInHierarchy() const { return activeInHierarchy_ && alive(); }
    // Deactivating stops the routines of every component below; activating runs the creation
    // callbacks that waited for it.
    void setActive(bool active);

    // The object and its children stay when the scene changes (applies to the root).
    void setPersistent();
    // Whether its root stays when the scene changes.
    bool persistent() const;
    // Which scene load created it (objects of earlier loads go with their scene).
    int sceneGeneration() const { return sceneGeneration_; }

    // Adds a component made from the arguments and returns it; its creation callback has run
    // when this returns (unless the object is inactive or a build is open), and an exception
    // from it reaches the caller.
    template <class T, class... A>
    T& addComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    // Adds a component made elsewhere (the scene builder). Its creation callback runs now when
    // the object is active, at the end of the build when a scene or template is being built.
    Component& attach(std::unique_ptr<Component> component);

    // The first component of type T (a base class or interface matches), or null.
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;  // a left slot is null: no match
        return nullptr;
    }
    // Every component of type T, in order of addition.
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object's and its active descendants' components of type T, depth first.
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(*this, includeInactive, out);
        return out;
    }
    // The first of getComponentsInChildren, or null.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        auto all = getComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    // The first component of type T, added when there is none.
    template <class T>
    T& getOrAddComponent() {
        if (T* existing = getComponent<T>()) return *existing;
        return addComponent<T>();
    }
    // The first live component whose exact class name is typeName, or null.
    Component* getComponentByTypeName(std::string_view typeName) const;
    // Every component, in order of addition.
    const std::vector<std::unique_ptr<Component>>& components() const {
        if (leftSlots_) closeLeftSlots();
        return components_;
    }

private:
    friend class detail::Lifecycle;
    friend class Component;
    friend class Transform;
    SceneObject(Engine& engine, std::string name, int sceneGeneration);

    template <class T>
    static void collectInChildren(const SceneObject& o, bool includeInactive, std::vector<T*>& out) {
        if (!includeInactive && !o.activeInHierarchy()) return;
        for (auto& c : o.components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : o.transform_.children())
            collectInChildren<T>(child->sceneObject(), includeInactive, out);
    }
    void runPendingCreates();
    // Recomputes the cached active-in-hierarchy flag from the parent's and passes a change on to
    // the components and the children.
    void refreshActiveInHierarchy();
    // Takes the component out of the list by its slot, in O(1): the slot is left null and the
    // list closed up (in order) when it is next handed out or when left slots are half of it.
    // Every walk over components_ skips null slots.
    std::unique_ptr<Component> detach(Component& component);
    void closeLeftSlots() const;

    Engine* engine_;
    std::string name_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroyQueued_ = false;
    int sceneGeneration_;
    mutable std::uint32_t leftSlots_ = 0;
    mutable std::vector<std::unique_ptr<Component>> components_;
};

// The first active object of the running engine, in creation order, for which `match` returns
// true; null when there is none. Frame thread only.
SceneObject* findObjectWhere(const std::function<bool(const SceneObject&)>& match);

// The first component of type T (a base class matches) on an active object, in creation order;
// null when there is none. Frame thread only.
template <class T>
T* findObjectOfType() {
    T* found = nullptr;
    findObjectWhere([&found](const SceneObject& o) { return (found = o.getComponent<T>()) != nullptr; });
    return found;
}
// The first active object with this name, in creation order; null when there is none.
SceneObject* findObjectByName(std::string_view name);

// Destroys after this frame's late calls; the object stays usable until then.
void destroy(SceneObject& object);
void destroy(Component& component);
// Destroys now: destroy callbacks run and the object leaves its scene before this returns;
// its memory is kept until the end of the frame.
void destroyImmediate(SceneObject& object);
void destroyImmediate(Component& component);

}  // namespace platform
