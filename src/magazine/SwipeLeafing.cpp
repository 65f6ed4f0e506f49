/*
 * Follows a finger that lands alone until it lifts, is cancelled or is gone, and turns its first
 * quick sideways move into one GoNext or GoPrev call, after which spent_ keeps the same touch from
 * leafing again.
 */
#include "magazine/SwipeLeafing.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"

void SwipeLeafing::update() {
    using platform::Input;
    using platform::TouchPhase;
    const auto& touches = Input::touches();
    const double now = platform::Engine::current().time().time();
    if (finger_ < 0) {
        if (touches.size() == 1 && touches[0].phase == TouchPhase::Began) {
            finger_ = touches[0].fingerId;
            from_ = touches[0].position;
            since_ = now;
            spent_ = false;
        }
        return;
    }
    const platform::Touch* touch = nullptr;
    for (const auto& t : touches)
        if (t.fingerId == finger_) touch = &t;
    if (!touch || touch->phase == TouchPhase::Canceled) {
        finger_ = -1;
        return;
    }
    // A touch that ends this frame is looked at once more: a quick flick is seen only then.
    const bool ending = touch->phase == TouchPhase::Ended;
    if (ending) finger_ = -1;
    if (touches.size() > 1 || now - since_ > maxSeconds) spent_ = true;
    if (spent_) return;
    const float dx = touch->position.x - from_.x, dy = touch->position.y - from_.y;
    // On a screen 1000 wide the default share of 0.12 needs a dx of 120. With a dx of -130, a dy
    // of 60 still passes, as twice 60 is not above 130; a dy of 70 does not.
    const float needed = minDistance * static_cast<float>(platform::Screen::width());
    if (std::fabs(dx) < needed || std::fabs(dy) * 2 > std::fabs(dx)) return;
    spent_ = true;
    if (!ending) Input::claimTouch(touch->fingerId);
    if (VirtualRevista* r = reader.get()) {
        if (dx < 0) r->GoNext();
        else r->GoPrev();
    }
}
