#pragma once
// What tells the presented-answer games apart: how the answers are presented, how a picture is
// shown, how they are dealt, what a wrong and a right pick do and how the game ends. Each game of
// the family is one row of these rules over the same game (PresentedAnswerGame).

namespace presented {

// How the question and the answers are presented before the child may pick.
enum class Presentation {
    // The question, a pause, then each slot shown while its name is spoken, with a pause after
    // each name but the last.
    ShowWhileNaming,
    // The question, then each slot arrives and is named after it has arrived; the pause comes
    // only after the last name.
    ArriveThenName,
    // Levels of two pictures faded in together: with the question on the first level, after a
    // short wait on the later ones.
    LevelFadeIn,
};

// How ShowObject(slot, value) changes the slot's picture.
enum class ShowKind {
    // To the colour (a, a, a, value), a = 1 for value 1, else 0.25: 1 shows it plainly, lower
    // values dim and fade it.
    Colour,
    // Only the alpha goes to value.
    Alpha,
};

// How the variants are dealt to the slots.
enum class Deal {
    // The variants 0 .. n - 1, each once, in random slots.
    EachVariantOnce,
    // The right variant in a random slot, the other slots showing wrong variants drawn from
    // wrongIndexes.
    RightAmongWrongs,
    // Per level L, the variants 2(L - 1) and 2(L - 1) + 1 in random order on the two slots.
    LevelPairs,
};

// How a slot arrives in an ArriveThenName presentation.
enum class Arrival {
    None,
    // Its parent object slides to world x 0.
    ParentToCentreX,
    // It scales to 1.
    ScaleToOne,
};

// How the game ends after the right pick.
enum class Ending {
    // A star burst at the picked slot; the game ends when it is done.
    StarsAtPick,
    // 2 x timeToShowAnswer after the pick, a star burst at the centre; the game ends when it
    // is done.
    StarsAtCentre,
    // When the right-answer sound has played.
    GoodSoundDone,
    // The next level, or the end after the last.
    NextLevel,
};

struct PresentedRules {
    const char* game;  // the class name, for logs
    // The field that names the right variants, and whether it is a list or a single index.
    const char* correctField;
    bool correctIsList;
    Presentation presentation;
    ShowKind show;
    Deal deal;
    Arrival arrival;
    // Logs each presented index (-1: the question).
    bool logsIndex;
    // The slot has a listen button that replays its name.
    bool listenButtons;
    // The wrong and right effects act on the shown variant instead of the slot.
    bool onVariant;

    // A wrong pick: ShowObject(slot, wrongShow) when positive; otherwise the picture shrinks
    // to 0.66 over timeToShowAnswer and its alpha goes to 0.5.
    float wrongShow;

    // A right pick: the log line, then the picked picture grows to pickedScale over
    // pickedScaleSeconds (< 0: timeToShowAnswer) and, with toCentre, moves to the world's centre
    // over timeToShowAnswer, starting moveDelayShows x timeToShowAnswer after the pick.
    const char* goodLog;
    float pickedScale;
    float pickedScaleSeconds;
    bool toCentre;
    float moveDelayShows;
    // The other pictures shrink to othersScale (over the same time as the picked one); with
    // othersFadeOut their alpha goes to 0; with othersShow > 0, ShowObject(slot, othersShow).
    float othersScale;
    bool othersFadeOut;
    float othersShow;

    Ending ending;
    // Logged when the star burst is done, before the game ends (none: nullptr).
    const char* endLog;
    // The scene the outro opens.
    const char* nextLevel;
};

}  // namespace presented
