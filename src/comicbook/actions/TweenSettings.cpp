/*
 * Turns the authored settings into the timing of a tween. Both the tween an action keeps and one
 * made just to jump to its end pass through applyTiming, so they end alike.
 */
#include "comicbook/actions/TweenSettings.h"

namespace ComicBook::Actions {

void TweenSettings::applyTiming(platform::Tween& t) const {
    t.setDelay(delayBeforeStart);
    if (useCurve)
        t.setEase(animCurve);
    else
        t.setEase(ease);
    if (loops != 0) t.setLoops(loops, loopType);
}

float TweenSettings::shape(platform::Tween made, std::function<void()> onComplete) {
    tween = made;
    made_ = true;
    applyTiming(tween);
    tween.onComplete(std::move(onComplete));
    // Read after applyTiming so that loops count: a 2-second pass with loops 3 gives 6.
    return tween.duration();
}

void TweenSettings::shapeCompanion(platform::Tween& companion) const { applyTiming(companion); }

void TweenSettings::finishTween() { tween.kill(true); }

void TweenSettings::jumpToEnd(platform::Tween made) const {
    applyTiming(made);
    made.kill(true);
}

std::string TweenSettings::loopingSanity(bool waitsToFinish) const {
    return loops < 0 && waitsToFinish ? kLoopingWaits : "";
}

}  // namespace ComicBook::Actions
