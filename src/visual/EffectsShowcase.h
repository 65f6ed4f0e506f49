#pragma once
// The effects screen of the demo product: buttons that put the grey and icy looks on two
// pictures and take them off again, start a star burst (a template with a cleaner) over the
// icy one, and make the third picture throb. It logs what it does, so a scripted run can
// follow it.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "visual/ScalePulser.h"

class EffectsShowcase : public platform::Component {
    PLATFORM_COMPONENT(EffectsShowcase)
public:
    platform::Ref<platform::SceneObject> greyPicture, frozenPicture;
    platform::Ref<ScalePulser> pulser;
    platform::Template starsFX;
    platform::Ref<platform::ui::Button> greyButton, frozenButton, starsButton, pulseButton;

    // What the buttons do.
    void toggleGrey();
    void toggleFrozen();
    void playStars();
    void togglePulse();

    template <class F>
    static void describeFields(F& f) {
        f.purpose("The demo's effects screen: buttons that show the sprite looks and the effects.");
        f.field("greyPicture", &EffectsShowcase::greyPicture);
        f.field("frozenPicture", &EffectsShowcase::frozenPicture);
        f.field("pulser", &EffectsShowcase::pulser);
        f.field("starsFX", &EffectsShowcase::starsFX);
        f.field("greyButton", &EffectsShowcase::greyButton);
        f.field("frozenButton", &EffectsShowcase::frozenButton);
        f.field("starsButton", &EffectsShowcase::starsButton);
        f.field("pulseButton", &EffectsShowcase::pulseButton);
    }

protected:
    void start() override;

private:
    int bursts_ = 0;
};
