#pragma once
// What a game's authored content gets wrong, said the same way by `magazine --check` (with the
// file and object) and by the game itself when it refuses to start (with its object).

#include <string>
#include <vector>

namespace platform {
class SceneObject;
}

struct GameContentProblem {
    // The field as the scene file names it ("Clips", "answers[2]").
    std::string field;
    std::string message;
};

// Logs each problem as an error naming the game and its object, ending with "; the game does not
// start."; true when there is none. Frame thread only.
bool reportGameContentProblems(const std::string& game, const platform::SceneObject& on,
                               const std::vector<GameContentProblem>& problems);
