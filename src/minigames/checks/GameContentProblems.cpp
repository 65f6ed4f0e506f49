/*
 * Writes a game's content problems to the log as errors and returns whether the list was empty,
 * which a caller can use to decide about starting.
 */
#include "minigames/checks/GameContentProblems.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

bool reportGameContentProblems(const std::string& game, const platform::SceneObject& on,
                               const std::vector<GameContentProblem>& problems) {
    for (const GameContentProblem& p : problems)
        platform::Log::error(game + " on " + on.name() + ": field '" + p.field + "': " + p.message +
                             "; the game does not start.");
    return problems.empty();
}
