/*
 * Lights a row of stars from the left according to the star score, read once in start(); lit stars
 * pop up one after another, the rest just take unlitColor.
 */
#include "minigames/StarsScoreDisplay.h"

#include <algorithm>

#include "minigames/StarsScoreHelper.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

int StarsScoreDisplay::litStars(int score, int starCount) {
    // Integer division drops part steps: 60 points cost 40 / 25 = 1 star, so 4 of 5 are lit. The
    // clamp matters for short rows: 0 points with 3 stars gives -1, hence 0.
    return std::clamp(starCount - (100 - score) / 25, 0, starCount);
}

void StarsScoreDisplay::start() {
    const int score = VetraUtils::Interface::StarsScoreHelper::GetScore();
    const int lit = litStars(score, static_cast<int>(stars.size()));
    platform::Log::info("Star score shown: " + std::to_string(score));
    for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
        if (!stars[i]) continue;
        if (i >= lit) {
            stars[i]->color = unlitColor;
            continue;
        }
        auto& t = stars[i]->sceneObject().transform();
        // Read before shrinking, since it is the size the tween must return to.
        const platform::Vec3 full = t.localScale();
        t.setLocalScale(full * 0.01f);
        platform::tween::scale(t, full, 0.45f).setEase(platform::Ease::OutBack).setDelay(0.3f + 0.3f * static_cast<float>(i));
    }
    if (scoreText) scoreText->text = "Scor: " + std::to_string(score) + " din 100";
}
