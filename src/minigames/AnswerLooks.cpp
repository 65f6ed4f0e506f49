/*
 * Starts tweens and effects on scene objects and returns, leaving the tween system to finish the
 * movement over later frames. The functions share no state.
 */
#include "minigames/AnswerLooks.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteEffects.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/RendererTweens.h"
#include "platform/tween/Tween.h"

namespace AnswerLooks {

void showWrong(platform::SceneObject& answer) {
    platform::SpriteEffects::addGrayscale(answer);
    auto& t = answer.transform();
    t.setLocalEulerAngles({0, 0, -8});
    // With four yoyo passes of 0.08 s the wiggle lasts 0.32 s. An even count ends back at the
    // starting -8 degrees, so the callback has to set the picture upright.
    platform::tween::rotate(t, {0, 0, 8}, 0.08f).setLoops(4, platform::LoopType::Yoyo).onComplete([&t] {
        t.setLocalEulerAngles({0, 0, 0});
    });
}

void showRight(platform::SceneObject& answer, const std::vector<platform::SceneObject*>& others) {
    auto& t = answer.transform();
    // The target is relative to the scale at the moment of the call, so a second call would grow
    // the picture further.
    platform::tween::scale(t, t.localScale() * 1.25f, 0.4f).setEase(platform::Ease::OutBack);
    // The list may hold the answer itself, which is skipped and keeps its alpha.
    for (auto* o : others)
        if (o != &answer)
            for (auto* r : o->getComponentsInChildren<platform::SpriteRenderer>()) platform::tween::fade(*r, 0.35f, 0.4f);
}

void burstStars(const platform::Template& starsFX, const platform::SceneObject& answer) {
    if (!starsFX) return;
    platform::Log::info("Star burst on " + answer.name());
    starsFX.instantiate(answer.transform().position(), platform::Quat{});
}

}  // namespace AnswerLooks
