#include "minigames/AnswerLooks.h"

#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/RendererTweens.h"
#include "platform/tween/Tween.h"

namespace AnswerLooks {

void showWrong(platform::SceneObject& answer) {
    for (auto* r : answer.getComponentsInChildren<platform::SpriteRenderer>())
        platform::tween::color(*r, platform::Color{0.55f, 0.55f, 0.55f, 1}, 0.25f);
    auto& t = answer.transform();
    t.setLocalEulerAngles({0, 0, -8});
    platform::tween::rotate(t, {0, 0, 8}, 0.08f).setLoops(4, platform::LoopType::Yoyo).onComplete([&t] {
        t.setLocalEulerAngles({0, 0, 0});
    });
}

void showRight(platform::SceneObject& answer, const std::vector<platform::SceneObject*>& others) {
    auto& t = answer.transform();
    platform::tween::scale(t, t.localScale() * 1.25f, 0.4f).setEase(platform::Ease::OutBack);
    for (auto* o : others)
        if (o != &answer)
            for (auto* r : o->getComponentsInChildren<platform::SpriteRenderer>()) platform::tween::fade(*r, 0.35f, 0.4f);
}

}  // namespace AnswerLooks
