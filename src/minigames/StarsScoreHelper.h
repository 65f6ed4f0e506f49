#pragma once
// The score of the last finished stars game, kept across scenes: the percentage of right answers
// (0 to 100) and the mapping that turns it into a star score (the default one unless another is
// set).

#include <memory>

#include "minigames/IStarsScoreGeter.h"

namespace VetraUtils::Interface {

class StarsScoreHelper {
public:
    // Stored by a stars game when it ends (0 to 100).
    static void setLastScore(int score);
    // The mapping; a DefaultStarsScoreGeter is made and kept when none is set.
    static std::shared_ptr<IStarsScoreGeter> iGeter();
    static void setIGeter(std::shared_ptr<IStarsScoreGeter> geter);
    // The star score of the last finished stars game. Frame thread only, as is every member.
    static int GetScore();
    // Forgets the mapping set; the default one is made again on the next read.
    void ResetScoreGeter();

private:
    static int LastScore();
};

}  // namespace VetraUtils::Interface
