#pragma once
// Game scenes are named "cap" + chapter number + "game" + game number ("cap3game2"): the end of a
// game reads both numbers back from the active scene's name.

#include <optional>
#include <string>

struct GameSceneName {
    // The first piece, when it is a number.
    std::optional<int> chapter;
    int game = 0;

    // Every "cap" removed, the rest split at "game": the game number is the second piece as a
    // whole decimal number, the chapter the first. Nothing when the second piece is missing or
    // no number ("Arcade", "cap3game", "cap3gamex"). Any thread.
    static std::optional<GameSceneName> parse(const std::string& sceneName);
};
