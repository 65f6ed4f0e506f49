/*
 * Holds the rule row of each presented-answer game and ties it to its class. A constructor hands
 * its row to PresentedAnswerGame, which reads it while playing, and the static checkContent hands
 * the same row to checkPresentedAnswerGame, so content is judged by the rules it will be played
 * under. The rows are positional: a member added to or moved in PresentedRules must be added or
 * moved in each row, and neighbouring numbers or flags that swap places still compile.
 */
#include "minigames/presented/PresentedAnswerGames.h"

using namespace presented;

namespace {

// The rows of the family, in the order of PresentedRules' members:
// game, correctField, correctIsList, presentation, show, deal, arrival, logsIndex, listenButtons,
// onVariant, wrongShow, goodLog, pickedScale, pickedScaleSeconds, toCentre, moveDelayShows,
// othersScale, othersFadeOut, othersShow, ending, endLog, nextLevel.
const PresentedRules kCap1Game1{"InteractivitateCap1Game1", "correctIndexes", true,
                                Presentation::ShowWhileNaming, ShowKind::Colour, Deal::EachVariantOnce,
                                Arrival::None, false, false, false,
                                0.66f,
                                "End Game Good", 1.25f, 1.0f, false, 0,
                                0.65f, false, 0,
                                Ending::StarsAtPick, nullptr, "cap1game2"};

// The wrongShow of 0 selects the shrink to 0.66 with alpha 0.5 instead of a ShowObject call. The
// -1 makes the picked picture grow over timeToShowAnswer, 0.5 s by default, the same time its move
// to the centre takes.
const PresentedRules kCap2Game1{"InteractivitateCap2Game1", "correctIndexes", true,
                                Presentation::ShowWhileNaming, ShowKind::Alpha, Deal::EachVariantOnce,
                                Arrival::None, false, false, false,
                                0,
                                "Good", 1.5f, -1, true, 0,
                                0.66f, true, 0,
                                Ending::GoodSoundDone, nullptr, "cap2game2"};

// The field has the plural name correctIndexes but holds a single integer, hence false for
// correctIsList. An othersScale of 0 shrinks the other pictures to nothing while their alpha goes
// to 0.
const PresentedRules kCap7Game1{"InteractivitateCap7Game1", "correctIndexes", false,
                                Presentation::ShowWhileNaming, ShowKind::Alpha, Deal::EachVariantOnce,
                                Arrival::None, false, false, false,
                                0,
                                "Good", 1.5f, -1, true, 0,
                                0, true, 0,
                                Ending::GoodSoundDone, nullptr, "cap7game2"};

// Level L shows variants 2(L - 1) and 2(L - 1) + 1, so toAsk = 3 runs through variants 0 to 5. The
// effects act on the shown variant, not the slot, which leaves the slot's own transform alone from
// level to level.
const PresentedRules kCap7Game2{"InteractivitateCap7Game2", "correctIndexes", true,
                                Presentation::LevelFadeIn, ShowKind::Alpha, Deal::LevelPairs,
                                Arrival::None, false, false, true,
                                0,
                                "Good", 1.5f, -1, true, 0,
                                0.66f, true, 0,
                                Ending::NextLevel, nullptr, ""};

// A moveDelayShows of 1 puts the move after the growth. With timeToShowAnswer at 0.5 s the picture
// grows from 0 to 0.5 s, moves from 0.5 to 1.0 s, and the star burst at the centre comes at 2 x
// 0.5 = 1.0 s, just as it arrives.
const PresentedRules kCap3Game1{"InteractivitateCap3Game1", "correctIndex", false,
                                Presentation::ArriveThenName, ShowKind::Colour, Deal::EachVariantOnce,
                                Arrival::ParentToCentreX, true, true, false,
                                0.5f,
                                "Good", 1.5f, -1, true, 1,
                                0, false, 0.5f,
                                Ending::StarsAtCentre, "End Game Good", "cap3game2"};

// Without a move delay the picture grows to double size and moves at once, so at 0.5 s per show it
// rests at the centre from 0.5 s until the burst at 1.0 s. A wrong pick tweens to the colour
// (0.25, 0.25, 0.25, 0.5).
const PresentedRules kCap4Game1{"InteractivitateCap4Game1", "correctIndex", false,
                                Presentation::ArriveThenName, ShowKind::Colour, Deal::RightAmongWrongs,
                                Arrival::ScaleToOne, false, false, false,
                                0.5f,
                                "Good", 2.0f, -1, true, 0,
                                0, false, 0,
                                Ending::StarsAtCentre, "End Game Good", "cap4game2"};

}  // namespace

// The base keeps a reference to the row, not a copy, so a row must outlive its games; these
// constants last for the whole program.
InteractivitateCap1Game1::InteractivitateCap1Game1() : PresentedAnswerGame(kCap1Game1) {}
InteractivitateCap2Game1::InteractivitateCap2Game1() : PresentedAnswerGame(kCap2Game1) {}
InteractivitateCap7Game1::InteractivitateCap7Game1() : PresentedAnswerGame(kCap7Game1) {}
InteractivitateCap7Game2::InteractivitateCap7Game2() : PresentedAnswerGame(kCap7Game2) {}
InteractivitateCap3Game1::InteractivitateCap3Game1() : PresentedAnswerGame(kCap3Game1) {}
InteractivitateCap4Game1::InteractivitateCap4Game1() : PresentedAnswerGame(kCap4Game1) {}

// Static, because it judges the authored component data without a running game. Its row must stay
// the one the constructor above passes.
void InteractivitateCap1Game1::checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                                          const platform::ContentChecker& checker) {
    presented::checkPresentedAnswerGame(kCap1Game1, c, report, checker);
}
void InteractivitateCap2Game1::checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                                          const platform::ContentChecker& checker) {
    presented::checkPresentedAnswerGame(kCap2Game1, c, report, checker);
}
void InteractivitateCap7Game1::checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                                          const platform::ContentChecker& checker) {
    presented::checkPresentedAnswerGame(kCap7Game1, c, report, checker);
}
void InteractivitateCap7Game2::checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                                          const platform::ContentChecker& checker) {
    presented::checkPresentedAnswerGame(kCap7Game2, c, report, checker);
}
void InteractivitateCap3Game1::checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                                          const platform::ContentChecker& checker) {
    presented::checkPresentedAnswerGame(kCap3Game1, c, report, checker);
}
void InteractivitateCap4Game1::checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                                          const platform::ContentChecker& checker) {
    presented::checkPresentedAnswerGame(kCap4Game1, c, report, checker);
}
