#pragma once
// A one-question picture game: the child picks the right one of the answer pictures. A wrong
// pick greys that picture out; the right one grows, and the game ends (die) after endDelay.

#include <cstdint>
#include <vector>

#include "minigames/ComicBookGameScript.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/reflection/ContentCheck.h"
#include "platform/scene/Template.h"

class PictureChoiceGame : public ComicBookGameScript {
    PLATFORM_COMPONENT(PictureChoiceGame)
public:
    // The pictures to pick from; each needs a 2D collider to be clicked.
    std::vector<platform::Ref<platform::SceneObject>> answers;
    // The index of the right picture in answers.
    std::int32_t correctAnswer = 0;
    // Seconds between the right pick and the end of the game.
    float endDelay = 1.2f;
    // Optional: the star burst played on a right pick ("@StarBurst").
    platform::Template starsFX;

    // What a click on the answer at `index` does; ignored once the right one was picked.
    void pick(int index);

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A one-question picture game: the child picks the right picture; it ends through \"GameOutro\".");
        describeGameFields(f);
        f.field("answers", &PictureChoiceGame::answers)
            .note("the pictures to pick from, each with a 2D collider");
        f.field("correctAnswer", &PictureChoiceGame::correctAnswer)
            .note("the index of the right picture in answers, from 0");
        f.field("endDelay", &PictureChoiceGame::endDelay)
            .note("seconds between the right pick and the outro");
        f.field("starsFX", &PictureChoiceGame::starsFX)
            .note("the star burst of a right pick (the standard \"@StarBurst\")");
    }
    // What `magazine --check` asks of it beyond reading its fields (GameChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void start() override;

private:
    bool solved_ = false;
    std::vector<bool> wrong_;
};
