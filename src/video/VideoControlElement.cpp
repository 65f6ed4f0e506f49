/*
 * Slides a control between its two resting positions: Show and Hide record the direction and hand
 * their position to slideTo, which replaces a running slide with a linear one from the current
 * place.
 */
#include "video/VideoControlElement.h"

#include "platform/core/SceneObject.h"
#include "platform/tween/Ease.h"
#include "platform/ui/RectTransform.h"

void VideoControlElement::Show(float speed) {
    showing = true;
    slideTo(visiblePosition, speed);
}

void VideoControlElement::Hide(float speed) {
    showing = false;
    slideTo(hiddenPosition, speed);
}

void VideoControlElement::slideTo(platform::Vec3 target, float speed) {
    // The running slide stops where it is; the new one starts from there.
    moveTween.kill(false);
    tCalc.emplace(visiblePosition, hiddenPosition, speed);
    if (auto* rect = sceneObject().getComponent<platform::ui::RectTransform>()) {
        const platform::Vec2 at = rect->anchoredPosition();
        // The time shrinks with the distance left: with positions 100 units apart and a speed of
        // 0.5, a control 40 units from its target takes 0.2 seconds.
        const float duration = tCalc->calcTime({at.x, at.y, 0}, {target.x, target.y, 0});
        moveTween = platform::ui::tween::anchoredPosition(*rect, {target.x, target.y}, duration);
    } else {
        const float duration = tCalc->calcTime(transform().position(), target);
        moveTween = platform::tween::move(transform(), target, duration);
    }
    moveTween.setEase(platform::Ease::Linear);
}
