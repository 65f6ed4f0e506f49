#pragma once
// The six presented-answer games, each its rules (PresentedAnswerGames.cpp) and its own fields
// over PresentedAnswerGame; each checks its content under its rules (checkPresentedAnswerGame):
//
//   InteractivitateCap1Game1  shown while named, colour shows; a wrong picture dims; the right
//                             one grows among the shrinking others in a star burst
//   InteractivitateCap2Game1  shown while named, alpha shows; a wrong picture shrinks and fades;
//                             the right one moves to the centre and the game ends with its sound
//   InteractivitateCap7Game1  as Cap2Game1 with one right variant; the others vanish
//   InteractivitateCap7Game2  levels of two pictures (variants 2(L-1), 2(L-1)+1) over toAsk levels
//   InteractivitateCap3Game1  slid in, then named; a listen button per slot replays its name;
//                             the right one grows, moves to the centre, then a star burst
//   InteractivitateCap4Game1  scaled in, then named; the right variant among wrong ones drawn
//                             from wrongIndexes; the right one grows to the centre, then a star burst

#include <cstdint>
#include <vector>

#include "minigames/presented/PresentedAnswerGame.h"

class InteractivitateCap1Game1 : public PresentedAnswerGame {
    PLATFORM_COMPONENT(InteractivitateCap1Game1)
public:
    std::vector<std::int32_t> correctIndexes;
    InteractivitateCap1Game1();
    template <class F>
    static void describeFields(F& f) {
        describePresentedFields(f);
        f.purpose("A presented-answer game: the question, then each picture is shown while it is named, and only then may the child pick; a wrong pick dims, the right one grows in a star burst; it goes on to \"cap1game2\".");
        f.field("correctIndexes", &InteractivitateCap1Game1::correctIndexes);
        f.field("starFX", &PresentedAnswerGame::starFX);
    }
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    std::vector<int> rightVariants() const override { return {correctIndexes.begin(), correctIndexes.end()}; }
};

class InteractivitateCap2Game1 : public PresentedAnswerGame {
    PLATFORM_COMPONENT(InteractivitateCap2Game1)
public:
    std::vector<std::int32_t> correctIndexes;
    InteractivitateCap2Game1();
    template <class F>
    static void describeFields(F& f) {
        describePresentedFields(f);
        f.purpose("A presented-answer game: the question, then each picture is shown while it is named, and only then may the child pick; a wrong pick shrinks and fades, the right one grows to the centre; it goes on to \"cap2game2\" when its sound ends.");
        f.field("correctIndexes", &InteractivitateCap2Game1::correctIndexes);
    }
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    std::vector<int> rightVariants() const override { return {correctIndexes.begin(), correctIndexes.end()}; }
};

class InteractivitateCap7Game1 : public PresentedAnswerGame {
    PLATFORM_COMPONENT(InteractivitateCap7Game1)
public:
    // The one right variant.
    std::int32_t correctIndexes = 0;
    InteractivitateCap7Game1();
    template <class F>
    static void describeFields(F& f) {
        describePresentedFields(f);
        f.purpose("A presented-answer game: the question, then each picture is shown while it is named, and only then may the child pick; a wrong pick shrinks and fades, the right one grows to the centre; it goes on to \"cap7game2\" when its sound ends.");
        f.field("correctIndexes", &InteractivitateCap7Game1::correctIndexes);
    }
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    std::vector<int> rightVariants() const override { return {correctIndexes}; }
};

class InteractivitateCap7Game2 : public PresentedAnswerGame {
    PLATFORM_COMPONENT(InteractivitateCap7Game2)
public:
    std::vector<std::int32_t> correctIndexes;
    InteractivitateCap7Game2();
    template <class F>
    static void describeFields(F& f) {
        describePresentedFields(f);
        f.purpose("A presented-answer game: the question, then each picture is shown while it is named, and only then may the child pick; two pictures a level for toAsk levels; the right one grows to the centre and its name is said; it ends to the main interface.");
        f.field("correctIndexes", &InteractivitateCap7Game2::correctIndexes);
        f.field("toAsk", &PresentedAnswerGame::toAsk);
    }
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    std::vector<int> rightVariants() const override { return {correctIndexes.begin(), correctIndexes.end()}; }
};

class InteractivitateCap3Game1 : public PresentedAnswerGame {
    PLATFORM_COMPONENT(InteractivitateCap3Game1)
public:
    std::int32_t correctIndex = 0;
    InteractivitateCap3Game1();
    template <class F>
    static void describeFields(F& f) {
        describePresentedFields(f);
        f.purpose("A presented-answer game: the question, then each picture is shown while it is named, and only then may the child pick; the pictures slide in, each with a listen button; a wrong pick dims, the right one grows to the centre in a star burst; it goes on to \"cap3game2\".");
        f.field("correctIndex", &InteractivitateCap3Game1::correctIndex);
        f.field("listenButtons", &PresentedAnswerGame::listenButtons);
        f.field("starFX", &PresentedAnswerGame::starFX);
    }
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    std::vector<int> rightVariants() const override { return {correctIndex}; }
};

class InteractivitateCap4Game1 : public PresentedAnswerGame {
    PLATFORM_COMPONENT(InteractivitateCap4Game1)
public:
    std::int32_t correctIndex = 0;
    InteractivitateCap4Game1();
    template <class F>
    static void describeFields(F& f) {
        describePresentedFields(f);
        f.purpose("A presented-answer game: the question, then each picture is shown while it is named, and only then may the child pick; the right picture among wrong ones popped in; a wrong pick dims, the right one grows to the centre in a star burst; it goes on to \"cap4game2\".");
        f.field("correctIndex", &InteractivitateCap4Game1::correctIndex);
        f.field("wrongIndexes", &PresentedAnswerGame::wrongIndexes);
        f.field("starFX", &PresentedAnswerGame::starFX);
    }
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    std::vector<int> rightVariants() const override { return {correctIndex}; }
};
