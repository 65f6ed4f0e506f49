#pragma once
// The default star score: below 17 % of right answers 0, 17 to 49 % 50, 50 to 82 % 75, 83 % and
// more 100.

#include "minigames/IStarsScoreGeter.h"

namespace VetraUtils::Interface {

class DefaultStarsScoreGeter : public IStarsScoreGeter {
public:
    int GetScore(int originalScore) override;
};

}  // namespace VetraUtils::Interface
