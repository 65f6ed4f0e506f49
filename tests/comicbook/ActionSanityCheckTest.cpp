// What each comic-book action answers to its sanity check, as authored in a scene file: the
// settings that could never finish or have nothing to act on, word for word, and the sane ones.
#include <gtest/gtest.h>

#include "ActionFixture.h"
#include "comicbook/ComicBookAction.h"

using action_test::J;
using action_test::Stage;

namespace {

const char* const kLooping = "Cannot have a looping action with WaitToFinish since it will never finish!";
const char* const kSane = "ACTION_IS_SANE";

}  // namespace

TEST(ActionSanityCheck, EachActionAnswersForItsSettings) {
    struct Case {
        J action;
        const char* answer;
    };
    auto with = [](const char* type, J fields) {
        fields["type"] = type;
        return fields;
    };
    const J target = {{"ObjectToAnimate", "#target"}};
    const J endless = {{"ObjectToAnimate", "#target"}, {"loops", -1}};
    const J endlessBeside = {{"ObjectToAnimate", "#target"}, {"loops", -1}, {"WaitToFinishBeforeNextAction", false}};
    const Case cases[] = {
        // The animated actions: only an endless loop that the slide waits for is refused.
        {with("MoveAction", target), kSane},
        {with("MoveAction", endless), kLooping},
        {with("MoveAction", {{"ObjectToAnimate", "#target"}, {"loops", -3}}), kLooping},
        {with("MoveAction", endlessBeside), kSane},
        {with("MoveAction", {{"ObjectToAnimate", "#target"}, {"loops", 4}, {"loopType", "Yoyo"}}), kSane},
        {with("MoveAction", J::object()), "ObjectToAnimate is not set, there is nothing to animate!"},
        {with("RotateAction", endless), kLooping},
        {with("RotateAction", endlessBeside), kSane},
        {with("RotateAction", {{"ObjectToAnimate", nullptr}}), "ObjectToAnimate is not set, there is nothing to animate!"},
        {with("ScaleAction", endless), kLooping},
        {with("ScaleAction", endlessBeside), kSane},
        {with("ScaleAction", J::object()), "ObjectToAnimate is not set, there is nothing to animate!"},
        {with("ShakeAction", endless), kLooping},
        {with("ShakeAction", endlessBeside), kSane},
        {with("ShakeAction", J::object()), "ObjectToAnimate is not set, there is nothing to shake!"},
        {with("FadeAction", {{"ObjectToFade", "#target"}, {"loops", -1}}), kLooping},
        {with("FadeAction", {{"ObjectToFade", "#target"}, {"loops", -1}, {"WaitToFinishBeforeNextAction", false}}), kSane},
        {with("FadeAction", {{"ObjectToFade", "#target"}}), kSane},
        {with("FadeAction", J::object()), "ObjectToFade is not set, there is nothing to fade!"},
        // A looping endless run is the first answer, before a missing target.
        {with("FadeAction", {{"loops", -1}}), kLooping},
        // Sounds: a looping sound never ends.
        {with("SoundAction", {{"audioClip", "sounds/click"}}), kSane},
        {with("SoundAction", {{"audioClip", "sounds/click"}, {"loop", true}}), kLooping},
        {with("SoundAction", {{"audioClip", "sounds/click"}, {"loop", true}, {"WaitToFinishBeforeNextAction", false}}), kSane},
        {with("SoundAction", J::object()), "audioClip is not set, there is nothing to play!"},
        // A wait always ends; a switch needs its object.
        {with("WaitAction", {{"Length", 0}}), kSane},
        {with("WaitAction", {{"WaitToFinishBeforeNextAction", false}}), kSane},
        {with("ActivateGOAction", {{"target", "#target"}, {"EndState", false}}), kSane},
        {with("ActivateGOAction", J::object()), "target is not set, there is nothing to switch on or off!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action.dump());
        Stage s;
        auto& a = s.load<ComicBook::ComicBookAction>(c.action);
        EXPECT_EQ(a.SanityCheck(), c.answer);
    }
}
