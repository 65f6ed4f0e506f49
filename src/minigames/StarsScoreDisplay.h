#pragma once
// Shows the star score of the last finished stars game (StarsScoreHelper::GetScore()): a row of
// star pictures, the full score lighting all of them and each 25 points less one fewer, and the
// score as text.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

class StarsScoreDisplay : public platform::Component {
    PLATFORM_COMPONENT(StarsScoreDisplay)
public:
    std::vector<platform::Ref<platform::SpriteRenderer>> stars;
    platform::Ref<platform::ui::Text> scoreText;  // optional
    platform::Color unlitColor{0.3f, 0.3f, 0.35f, 0.5f};

    // How many of `starCount` stars a star score lights.
    static int litStars(int score, int starCount);

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Lights the stars of the last game's score on \"Outro\".");
        f.field("stars", &StarsScoreDisplay::stars);
        f.field("scoreText", &StarsScoreDisplay::scoreText);
        f.field("unlitColor", &StarsScoreDisplay::unlitColor);
    }

protected:
    void start() override;
};
