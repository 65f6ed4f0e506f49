#pragma once
// The icy look of the sprite-effect kit: the object's sprites drawn frozen, pale blue and
// brighter (the picture that was the right answer). See SpriteLook and SpriteEffects.
//
//   { "type": "FrozenLook" }

#include "platform/render/SpriteLook.h"

namespace platform {

class FrozenLook : public SpriteLook {
    PLATFORM_COMPONENT(FrozenLook)
public:
    Kind kind() const override { return Kind::Frozen; }

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Draws its object's sprites icy (pale blue); the games put it on and take it off.");}
};

}  // namespace platform
