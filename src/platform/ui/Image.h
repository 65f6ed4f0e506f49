#pragma once
// A sprite stretched over the element's rectangle, tinted by its colour; without a sprite, a
// plain rectangle of the colour.
//
//   { "type": "Image", "sprite": "interface/button", "color": "#ffffff" }

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace platform::ui {

class Image : public Graphic {
    PLATFORM_COMPONENT(Image)
public:
    std::shared_ptr<const Sprite> sprite;
    // Keeps the sprite's proportions, centred in the rectangle.
    bool preserveAspect = false;

    // Draws the sprite (or the plain colour) over `area`. Frame thread only.
    void paint(UiPainter& painter, const Rect& area) const override;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Shows a sprite stretched over its element, tinted.");
        f.field("sprite", &Image::sprite);
        f.field("preserveAspect", &Image::preserveAspect);
        describeGraphicFields<F, Image>(f);
    }
};

}  // namespace platform::ui
