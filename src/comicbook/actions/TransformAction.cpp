#include "comicbook/actions/TransformAction.h"

#include "platform/core/Transform.h"

namespace ComicBook::Actions {

void TransformAction::Init() {
    if (moveToStartOnPlay && ObjectToAnimate) applyStart(ObjectToAnimate->transform());
}

float TransformAction::DoAction() {
    // A missing target is refused by the sanity check; run without it, the action stays open.
    if (!ObjectToAnimate) return 0;
    platform::Transform& target = ObjectToAnimate->transform();
    if (!moveToStartOnPlay) applyStart(target);
    platform::Ref<TransformAction> self(this);
    return shape(makeTween(target), [self] {
        if (self) self->DispatchComplete();
    });
}

std::string TransformAction::SanityCheck() {
    if (auto looping = loopingSanity(WaitToFinishBeforeNextAction); !looping.empty()) return looping;
    if (!ObjectToAnimate) return kNoTarget;
    return std::string(SANE);
}

void TransformAction::ForceFinish() {
    if (!tweenMade() && ObjectToAnimate) {
        // Skipped with its group before it started: it still ends in its end state.
        platform::Transform& target = ObjectToAnimate->transform();
        if (!moveToStartOnPlay) applyStart(target);
        jumpToEnd(makeTween(target));
        return;
    }
    finishTween();
}

}  // namespace ComicBook::Actions
