#pragma once
// The lines a script of the demo product starts with on a fresh data folder: the first visit
// plays the intro, and the video screen's skip button brings the home screen, as a child would.

namespace platform::testing {

inline constexpr const char* kPassTheIntro =
    "wait-scene VideoPlayer 10\n"
    "wait 1\n"
    "click-object SkipButton\n"
    "wait-scene Interface 10\n";

// How many lines kPassTheIntro takes (a script's line numbers after it move by as many).
inline constexpr int kPassTheIntroLines = 4;

}  // namespace platform::testing
