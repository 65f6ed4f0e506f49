/*
 * Builds one of three shake tweens and hands it to the shared tween settings, which add delay,
 * ease and loops and keep the handle. The end of the tween comes back through a callback that
 * dispatches completion; a skip completes the kept tween early.
 */
#include "comicbook/actions/ShakeAction.h"

#include "platform/core/Transform.h"

namespace ComicBook::Actions {

namespace {
constexpr int kVibrato = 10;
constexpr float kRandomness = 90;
}  // namespace

float ShakeAction::DoAction() {
    if (!ObjectToAnimate) return 0;
    platform::Transform& target = ObjectToAnimate->transform();
    platform::Tween made;
    switch (shakeType) {
        case ShakeType::POSITION:
            made = platform::tween::shakePosition(target, LengthPerLoop, shakeAmmount, kVibrato, kRandomness,
                                                  /*snapping=*/false, /*fadeOut=*/true);
            break;
        case ShakeType::ROTATION:
            made = platform::tween::shakeRotation(target, LengthPerLoop, shakeAmmount, kVibrato, kRandomness, true);
            break;
        case ShakeType::SCALE:
            made = platform::tween::shakeScale(target, LengthPerLoop, shakeAmmount, kVibrato, kRandomness, true);
            break;
    }
    // The callback holds a Ref instead of `this`, so a tween that outlives the component finds it
    // empty and dispatches nothing.
    platform::Ref<ShakeAction> self(this);
    return shape(made, [self] {
        if (self) self->DispatchComplete();
    });
}

std::string ShakeAction::SanityCheck() {
    if (auto looping = loopingSanity(WaitToFinishBeforeNextAction); !looping.empty()) return looping;
    if (!ObjectToAnimate) return kNoTarget;
    return std::string(SANE);
}

// Before DoAction the handle is empty, so a skip then leaves the object where it stands.
void ShakeAction::ForceFinish() { finishTween(); }

}  // namespace ComicBook::Actions
