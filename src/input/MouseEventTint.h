#pragma once
// Tints the object's sprite while the pointer is over it and when it is clicked, and gives it
// back its own colour when the pointer leaves. Turns move capture on.

#include "input/MouseEventType.h"
#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/SpriteRenderer.h"

class MouseEventTint : public platform::Component {
    PLATFORM_COMPONENT(MouseEventTint)
public:
    platform::Color enterColor{1.0f, 0.85f, 0.3f, 1.0f};
    platform::Color clickColor{0.3f, 0.85f, 0.4f, 1.0f};

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Tints its sprite while the pointer is over it and when it is clicked.");
        f.field("enterColor", &MouseEventTint::enterColor);
        f.field("clickColor", &MouseEventTint::clickColor);
    }

protected:
    void start() override;

private:
    void onMouse(platform::SceneObject* target, MouseEventType type);
    platform::Color normalColor = platform::Color::white();
};
