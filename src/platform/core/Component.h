#pragma once
// Components: behaviour attached to scene objects.
//
// Lifecycle, driven by the engine:
//   onCreate()   when the component comes to life: inside addComponent or the scene build, or at
//                the first activation of an object that was inactive when it was added;
//   start()      once, before the first per-frame call, when enabled and active;
//   update()     every frame; fixedUpdate() every physics step; lateUpdate() after the frame's
//                updates, routines and tweens;
//   onDestroy()  when it or its object is destroyed, also by a scene change;
//   onApplicationQuit() once when the application is about to end;
//   onTriggerEnter2D/Exit2D, onCollisionEnter2D/Exit2D after the physics step that saw the contact.
//
// Every concrete component names itself with PLATFORM_COMPONENT(ClassName) in its class body.
// Frame thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace platform {

class SceneObject;
class Transform;
class Engine;
class RoutineScheduler;
namespace detail {
class Lifecycle;
}
class Collider2D;
struct Collision2D;
struct InvokeState;

// Cancels a delayed or repeating call; safe after the call has run or its host has gone.
class InvokeHandle {
public:
    // An empty handle: never pending.
    InvokeHandle() = default;
    explicit InvokeHandle(std::weak_ptr<InvokeState> s) : state_(std::move(s)) {}
    // Whether the call will still run: false once it ran (a one-shot), was cancelled, or its
    // host was destroyed.
    bool pending() const;
    // The engine's record of the call (expired once it is gone).
    const std::weak_ptr<InvokeState>& state() const { return state_; }

private:
    std::weak_ptr<InvokeState> state_;
};

namespace detail {
enum Callback : unsigned { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };
}

class Component : public Lifetime {
public:
    Component() = default;
    virtual ~Component() = default;

    // The object this component is attached to.
    SceneObject& sceneObject() const { return *object_; }
    // The object's transform.
    Transform& transform() const;
    // The exact class name, as logs print it and scene files name it.
    virtual std::string_view typeName() const = 0;

    // Whether the per-frame calls may run (start waits for the first enabled frame).
    bool enabled() const { return enabled_; }
    // Switches the per-frame calls on or off.
    void setEnabled(bool on) { enabled_ = on; }
    // Alive, enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Starts a routine hosted by this component; its first step runs before this returns.
    // Deactivating or destroying the host stops its routines. On an inactive host nothing
    // starts and the handle is empty.
    RoutineHandle startRoutine(Routine routine);
    // Stops a routine; stopping a finished, empty or currently running routine is harmless.
    void stopRoutine(const RoutineHandle& handle);
    // Stops every routine this component hosts.
    void stopAllRoutines();

    // Calls once after `delaySeconds` of game time; kept while the host is inactive, dropped
    // when it is destroyed. Returns the handle that cancels it.
    InvokeHandle invoke(std::function<void()> call, double delaySeconds);
    // First call after `firstDelay`, then every `period` (a negative period counts as 0), at the
    // ideal times (no drift). Returns the handle that cancels it.
    InvokeHandle invokeRepeating(std::function<void()> call, double firstDelay, double period);
    // Cancels a delayed or repeating call; an empty or spent handle does nothing.
    static void cancelInvoke(const InvokeHandle& handle);
    // Cancels every delayed and repeating call of this component.
    void cancelAllInvokes();

protected:
    // The lifecycle callbacks (see the top of this file); an exception is logged and ends that
    // callback only.
    virtual void onCreate() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDestroy() {}
    virtual void onApplicationQuit() {}
    // Contacts of this object's colliders, reported after the physics step.
    virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void onTriggerExit2D(Collider2D& /*other*/) {}
    virtual void onCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void onCollisionExit2D(const Collision2D& /*collision*/) {}

    // Which of update, fixedUpdate and lateUpdate the concrete class overrides
    // (PLATFORM_COMPONENT fills it in), so the loop calls only those.
    virtual unsigned frameCallbacks() const { return 0; }

    template <class U, class F, class L>
    static constexpr unsigned callbacksOf(U, F, L) {
        return (std::is_same_v<U, void (Component::*)()> ? 0u : detail::kUpdate) |
               (std::is_same_v<F, void (Component::*)()> ? 0u : detail::kFixedUpdate) |
               (std::is_same_v<L, void (Component::*)()> ? 0u : detail::kLateUpdate);
    }

private:
    friend class SceneObject;
    friend class detail::Lifecycle;
    friend class RoutineScheduler;
    friend class Physics2D;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool destroyQueued_ = false;
    // The object's active-in-hierarchy flag, copied here so the frame loop reads one object only.
    bool objectActive_ = true;
    // Where it stands in its object's list of components (kept by the object); kNoSlot when the
    // list is longer than the field counts, and the object then searches for it.
    static constexpr std::uint16_t kNoSlot = 0xFFFF;
    std::uint16_t slot_ = kNoSlot;
    std::vector<std::shared_ptr<struct RoutineState>> routines_;
};

}  // namespace platform

#define PLATFORM_COMPONENT(Name)                                                                \
public:                                                                                         \
    static constexpr std::string_view ClassName = #Name;                                        \
    std::string_view typeName() const override { return ClassName; }                            \
                                                                                                \
protected:                                                                                      \
    unsigned frameCallbacks() const override {                                                  \
        return callbacksOf(&Name::update, &Name::fixedUpdate, &Name::lateUpdate);                \
    }                                                                                           \
                                                                                                \
private:
