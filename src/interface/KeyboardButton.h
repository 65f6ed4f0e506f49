#pragma once
// Makes a sprite button of the pointer processor (auto-play, contents, settings, close) usable
// from the keyboard: a UI button on a screen canvas that follows the sprite's place on the screen,
// so Tab reaches it and Enter or Space press it. A press is delivered to the sprite's pointer
// subscriptions as a CLICK, with the same rules as a pointer click (nothing while pointer input
// is switched off, as it is while a canvas is shown). The pointer itself still goes to the sprite.
//
//   { "type": "KeyboardButton", "target": "#settingsButton" }   // beside RectTransform, Image, Button

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class KeyboardButton : public platform::Component {
    PLATFORM_COMPONENT(KeyboardButton)
public:
    platform::Ref<platform::SceneObject> target;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Makes a sprite button of the home screen usable with the keyboard.");
        f.field("target", &KeyboardButton::target);
    }

protected:
    void onCreate() override;
    void lateUpdate() override;

private:
    void follow();
};
