#pragma once
// The grey look of the sprite-effect kit: the object's sprites drawn in their grey values (a
// picture that is no longer an answer). See SpriteLook and SpriteEffects.
//
//   { "type": "GrayscaleLook" }

#include "platform/render/SpriteLook.h"

namespace platform {

class GrayscaleLook : public SpriteLook {
    PLATFORM_COMPONENT(GrayscaleLook)
public:
    Kind kind() const override { return Kind::Grayscale; }

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Draws its object's sprites grey; the games put it on a wrong answer.");}
};

}  // namespace platform
