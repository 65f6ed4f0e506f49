#pragma once
// Switches off every 2D collider of its object when it is created.

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"

class NoCollider : public platform::Component {
    PLATFORM_COMPONENT(NoCollider)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("Switches off every 2D collider of its object when it is made.");
    }

protected:
    void onCreate() override {
        for (auto* c : sceneObject().getComponents<platform::Collider2D>()) c->setEnabled(false);
    }
};
