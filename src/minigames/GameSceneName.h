#pragma once
// Game scenes are named "cap" + chapter number + "game" + game number ("cap3game2"): the end of a
// game reads both numbers back from the active scene's name.

#include <optional>
#include <string>

struct GameSceneName {
    int chapter = 0;
    int game = 0;

    // Every "cap" removed, the rest split at "game": the two pieces as whole decimal numbers.
    // Nothing for a name of another form ("Arcade", "cap3game", "cap3gamex"). Any thread.
    static std::optional<GameSceneName> parse(const std::string& sceneName);
};
