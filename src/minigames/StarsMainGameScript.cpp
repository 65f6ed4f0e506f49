/*
 * Turns a finished game's two counters into a percentage, stores it, keeps it under the current
 * scene's name and opens the outro. The percentage is stored first, because the log line and the
 * kept record both read it back through StarsScoreHelper::GetScore().
 */
#include "minigames/StarsMainGameScript.h"

#include <cmath>
#include <exception>
#include <string>

#include "minigames/StarsScoreHelper.h"
#include "minigames/WonStars.h"
#include "navigation/Navigator.h"

namespace VetraUtils::Interface {

int starsPercentage(std::int32_t good, std::int32_t total) {
    if (total <= 0) return 0;
    const float exact = static_cast<float>(good) * 100.0f / static_cast<float>(total);
    const float down = std::floor(exact);
    const float fraction = exact - down;
    int whole = static_cast<int>(down);
    // The parity test sends an exact half to the even neighbour: 3 of 8 is 37.5, and since 37 is
    // odd it becomes 38.
    if (fraction > 0.5f || (fraction == 0.5f && whole % 2 != 0)) ++whole;
    return whole;
}

void finishStarsGame(std::int32_t good, std::int32_t total) {
    // Leaves before anything is stored, so the previous score stays and no scene is loaded.
    if (total < good) {
        platform::Log::error(
            "Something went wrong! Correct answer count cannot be bigger than the number of questions asked!");
        return;
    }
    StarsScoreHelper::setLastScore(starsPercentage(good, total));
    platform::Log::info("GAME DONE WITH SCORE: " + std::to_string(StarsScoreHelper::GetScore()) +
                        " out of 100, should load outro screen");
    // The stars count on the home screen's counter; a save that fails loses no game.
    try {
        WonStars::record(Navigator::getInstance().currentScene(), StarsScoreHelper::GetScore());
    } catch (const std::exception& e) {
        platform::Log::error(std::string("The stars won could not be kept: ") + e.what());
    }
    Navigator::getInstance().LoadLevel("Outro");
}

}  // namespace VetraUtils::Interface
