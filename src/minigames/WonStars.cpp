/*
 * Keeps star scores per game in the profile's score file and derives the star total from them. The
 * total is not stored: it is added up from the file on each call, so record() saves first and then
 * logs a figure that includes the new score.
 */
#include "minigames/WonStars.h"

#include <cmath>
#include <stdexcept>

#include "minigames/StarsScoreDisplay.h"
#include "persistence/ScoreKeeper.h"
#include "platform/core/Log.h"

namespace VetraUtils::Interface {
namespace {

// The current keeper; the child's profile is opened when none is.
Data::ScoreKeeper& keeper() {
    // A runtime_error from getInstance() is taken to mean no keeper exists yet.
    try {
        return Data::ScoreKeeper::getInstance();
    } catch (const std::runtime_error&) {
        return Data::ScoreKeeper::createInstance(WonStars::PROFILE_NAME, true, nullptr);
    }
}

}  // namespace

int WonStars::starsOf(int score) { return StarsScoreDisplay::litStars(score, 3); }

void WonStars::record(const std::string& game, int score) {
    if (game.empty()) return;
    keeper().setScore(game, score);
    platform::Log::info("Stars won in " + game + ": " + std::to_string(starsOf(score)) + "; in all: " +
                        std::to_string(total()));
}

int WonStars::total() {
    Data::ScoreKeeper& k = keeper();
    int stars = 0;
    for (const std::string& game : k.saveFile().Flags()) {
        // The profile's own entry sits among the games' flags and is no score.
        if (game == Data::ScoreKeeper::PROFILE) continue;
        stars += starsOf(static_cast<int>(std::lround(k.getScore(game))));
    }
    return stars;
}

}  // namespace VetraUtils::Interface
