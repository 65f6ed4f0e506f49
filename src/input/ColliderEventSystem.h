#pragma once
// Turns the 2D trigger and collision reports of its object into events other components can
// subscribe to. Each event passes this component and the other collider.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/physics/Collider2D.h"

class ColliderEventSystem : public platform::Component {
    PLATFORM_COMPONENT(ColliderEventSystem)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("Turns its object's 2D trigger and collision reports into events.");
    }

    using ColliderDelegate = platform::Event<ColliderEventSystem&, platform::Collider2D&>;

    ColliderDelegate TriggerEntered;
    ColliderDelegate TriggerExited;
    ColliderDelegate ColliderEntered;
    ColliderDelegate ColliderExited;

protected:
    void onTriggerEnter2D(platform::Collider2D& other) override;
    void onTriggerExit2D(platform::Collider2D& other) override;
    void onCollisionEnter2D(const platform::Collision2D& collision) override;
    void onCollisionExit2D(const platform::Collision2D& collision) override;
};
