#pragma once
// The settings every animated comic-book action shares (move, rotate, scale, shake, fade): the
// length of one pass, the ease or an authored curve, the loops and the delay before the start,
// and the one tween the action makes from them.
//
// An action derives from ComicBookAction and from this, lists the fields in its describeFields
// with `TweenSettings::describeTweenFields<Self>(f)`, shapes its tween with `shape` and asks
// `loopingSanity` in its SanityCheck. Frame thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/math/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace ComicBook::Actions {

class TweenSettings {
public:
    // The answer of an action that loops for ever while its slide waits for it.
    static constexpr const char* kLoopingWaits = "Cannot have a looping action with WaitToFinish since it will never finish!";

    // Seconds of one pass.
    float LengthPerLoop = 1;
    platform::Ease ease = platform::Ease::Linear;
    // When set, the curve is the ease and `ease` is not used.
    bool useCurve = false;
    platform::AnimationCurve animCurve;
    // 0 plays once, -1 loops for ever, any other value is the number of passes.
    std::int32_t loops = 0;
    // How the passes follow each other; only when loops is not 0.
    platform::LoopType loopType = platform::LoopType::Restart;
    // Game seconds between DoAction and the start of the tween.
    float delayBeforeStart = 0.5f;

    // The tween DoAction made; an empty handle before.
    platform::Tween tween;

    // Gives a fresh tween its delay, ease and loops and the completion call, keeps it in
    // `tween`, and returns the length of all its passes (infinite for endless ones).
    float shape(platform::Tween made, std::function<void()> onComplete);
    // Applies the same delay, ease and loops to a companion tween (no completion of its own).
    void shapeCompanion(platform::Tween& companion) const;
    // Kills the tween with completion: it jumps to its end and raises its completion. Nothing
    // happens before DoAction or after the tween has ended.
    void finishTween();
    // Whether DoAction has made its tween.
    bool tweenMade() const { return made_; }
    // For an action skipped before it started: gives `made` the same delay, ease and loops and
    // jumps it to its end at once, with no completion call, so the target ends where the action
    // would have left it.
    void jumpToEnd(platform::Tween made) const;
    // kLoopingWaits when the action would loop for ever (any negative count) while its slide
    // waits for it; empty when it would end.
    std::string loopingSanity(bool waitsToFinish) const;

    template <class Self, class F>
    static void describeTweenFields(F& f) {
        f.field("LengthPerLoop", &Self::LengthPerLoop)
            .note("seconds of one pass");
        f.field("ease", &Self::ease);
        f.field("useCurve", &Self::useCurve);
        f.field("animCurve", &Self::animCurve);
        f.field("loops", &Self::loops)
            .note("0 plays once, -1 for ever (a slide that waits on it never ends), another value that many passes");
        f.field("loopType", &Self::loopType);
        f.field("delayBeforeStart", &Self::delayBeforeStart)
            .note("seconds before the first pass");
    }

private:
    void applyTiming(platform::Tween& t) const;

    bool made_ = false;
};

}  // namespace ComicBook::Actions
