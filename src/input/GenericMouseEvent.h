#pragma once
// A pointer subscription on a scene object. Handlers receive the component's target (the object
// itself, its sprite renderer, its object sequence ...) and the event type; every subscription
// component of the hit object receives every event of the frame.

#include <string>
#include <type_traits>

#include "input/IMouseEventSystem.h"
#include "input/MouseEventProccessor.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/time/Time.h"

template <class T>
class GenericMouseEvent : public IMouseEventSystem {
public:
    using MouseDelegate = platform::Event<T*, MouseEventType>;

    static constexpr double DOUBLE_CLICK_DELAY = 0.5;  // seconds of game time

    // Handlers run in the order they were added.
    MouseDelegate MouseEvent;
    // When true, clicks are classified into CLICK and DOUBLE_CLICK.
    bool hasDoubleClick = false;

    void RemoveAllListeners() { MouseEvent.removeAll(); }

    bool entered() const override { return _entered; }
    void setEntered(bool value) override { _entered = value; }
    bool canProces() const override { return _canProces; }

    platform::Collider2D* spriteCollider() const { return spriteCollider_.get(); }
    T* actualTarget() const { return actualTarget_.get(); }

    void dispatchMouse(MouseEventType type) override {
        if (!MouseEventProccessor::Instance().captureEvents() || !enabled()) return;
        if (type == MouseEventType::CLICK && hasDoubleClick) {
            double t = platform::Time::get().time();
            if (!clickedOnce) {
                clickedOnce = true;
                lastClick = t;
            } else if (t - lastClick <= DOUBLE_CLICK_DELAY) {
                // The pair's reference stays, so every click within the delay of it is a double.
                type = MouseEventType::DOUBLE_CLICK;
            } else {
                lastClick = t;
            }
        }
        if (!MouseEvent.empty()) MouseEvent.raise(actualTarget_.get(), type);
    }

protected:
    void onCreate() override {
        joinObjectList();
        MouseEventProccessor::Instance();
        spriteCollider_ = sceneObject().template getComponent<platform::Collider2D>();
        if (!spriteCollider_) platform::Log::warning("2D Collider not found(" + sceneObject().name() + ")!");
        if constexpr (std::is_same_v<T, platform::SceneObject>)
            actualTarget_ = &sceneObject();
        else
            actualTarget_ = sceneObject().template getComponent<T>();
    }
    void onDestroy() override {
        _canProces = false;
        leaveObjectList();
    }

private:
    bool _entered = false;
    bool _canProces = true;
    platform::Ref<platform::Collider2D> spriteCollider_;
    platform::Ref<T> actualTarget_;
    double lastClick = 0;
    bool clickedOnce = false;
};
