/*
 * Turns the counts of a finished stars game into a stored percentage, then opens the "Outro"
 * scene; a good count above the total is logged and ends the call with nothing stored or loaded.
 */
#include "minigames/StarsMainGameScript.h"

#include <cmath>
#include <string>

#include "minigames/StarsScoreHelper.h"
#include "navigation/Navigator.h"

namespace VetraUtils::Interface {

int starsPercentage(std::int32_t good, std::int32_t total) {
    if (total <= 0) return 0;
    const float exact = static_cast<float>(good) * 100.0f / static_cast<float>(total);
    const float down = std::floor(exact);
    const float fraction = exact - down;
    int whole = static_cast<int>(down);
    // A half goes up only from an odd whole: 3 of 8 is 37.5, and 37 is odd, so the result is 38.
    if (fraction > 0.5f || (fraction == 0.5f && whole % 2 != 0)) ++whole;
    return whole;
}

void finishStarsGame(std::int32_t good, std::int32_t total) {
    if (total < good) {
        platform::Log::error(
            "Something went wrong! Correct answer count cannot be bigger than the number of questions asked!");
        return;
    }
    StarsScoreHelper::setLastScore(starsPercentage(good, total));
    // GetScore() maps the percentage stored just above, so the logged number may differ from it.
    platform::Log::info("GAME DONE WITH SCORE: " + std::to_string(StarsScoreHelper::GetScore()) +
                        " out of 100, should load outro screen");
    Navigator::getInstance().LoadLevel("Outro");
}

}  // namespace VetraUtils::Interface
