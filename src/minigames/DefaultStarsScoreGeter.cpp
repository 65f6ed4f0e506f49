/*
 * Returns the step of the first upper bound above the percentage, so 49 gives 50 and 50 gives 75.
 */
#include "minigames/DefaultStarsScoreGeter.h"

namespace VetraUtils::Interface {

int DefaultStarsScoreGeter::GetScore(int originalScore) {
    if (originalScore < 17) return 0;
    if (originalScore < 50) return 50;
    if (originalScore < 83) return 75;
    return 100;
}

}  // namespace VetraUtils::Interface
