#pragma once
// Turns the percentage of right answers of a stars game into its star score.

namespace VetraUtils::Interface {

class IStarsScoreGeter {
public:
    virtual ~IStarsScoreGeter() = default;
    virtual int GetScore(int originalScore) = 0;
};

}  // namespace VetraUtils::Interface
