#pragma once
// The pointer subscription whose handlers receive the object's sprite renderer.

#include "input/GenericMouseEvent.h"
#include "platform/render/SpriteRenderer.h"

class SpriteMouseEvent : public GenericMouseEvent<platform::SpriteRenderer> {
    PLATFORM_COMPONENT(SpriteMouseEvent)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("The pointer subscription that hands over the object's sprite renderer.");
        f.field("hasDoubleClick", &SpriteMouseEvent::hasDoubleClick);
    }
};
