#pragma once
// A picture game of several questions scored with stars: each round is an object whose children
// with a 2D collider are its answer pictures; the first pick of each round counts. After the
// last round's right pick the game ends with its star score (the "Outro" scene).

#include <cstdint>
#include <vector>

#include "minigames/StarsMainGameScript.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/reflection/ContentCheck.h"
#include "platform/scene/Template.h"

class StarsPictureChoiceGame : public VetraUtils::Interface::StarsMainGameScript<std::int32_t> {
    PLATFORM_COMPONENT(StarsPictureChoiceGame)
public:
    // One object per question, shown one at a time.
    std::vector<platform::Ref<platform::SceneObject>> rounds;
    // Per round, the index of the right picture among its answers.
    std::vector<std::int32_t> correctAnswers;
    // Optional: per round, what asks the question (shown with its round).
    std::vector<platform::Ref<platform::SceneObject>> titles;
    // Seconds between a right pick and the next round (or the end).
    float nextDelay = 1.0f;
    // Optional: the star burst played on a right pick ("@StarBurst").
    platform::Template starsFX;

    // The round being asked (0-based).
    int currentRound() const { return round_; }
    // What a click on the answer at `index` of the current round does.
    void pick(int index);

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A picture game of several questions scored with stars; it ends in \"Outro\".");
        describeStarsFields(f);
        f.field("rounds", &StarsPictureChoiceGame::rounds)
            .note("one object per question; its children with a 2D collider are its pictures");
        f.field("correctAnswers", &StarsPictureChoiceGame::correctAnswers)
            .note("per round, the index of the right picture among the round's pictures, from 0");
        f.field("titles", &StarsPictureChoiceGame::titles);
        f.field("nextDelay", &StarsPictureChoiceGame::nextDelay)
            .note("seconds between a right pick and the next round");
        f.field("starsFX", &StarsPictureChoiceGame::starsFX);
    }
    // What `magazine --check` asks of it beyond reading its fields (GameChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void start() override;

private:
    void showRound(int round);
    void next();
    std::vector<platform::SceneObject*> answersOf(int round) const;

    int round_ = -1;
    bool advancing_ = false;
    std::vector<bool> wrong_;
};
