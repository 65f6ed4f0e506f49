#pragma once
// Turns a distance into a duration at the speed of a reference pair (a distance and the time
// it takes).

#include "platform/math/Vec3.h"

class TimeCalculator {
public:
    // std::invalid_argument "Distance and/or time cannot be 0" when either is 0.
    TimeCalculator(platform::Vec3 refPoint1, platform::Vec3 refPoint2, float time);
    TimeCalculator(float distance, float time);

    float Distance() const { return _distance; }
    float Time() const { return _time; }

    float calcTime(platform::Vec3 point1, platform::Vec3 point2) const;
    float calcTime(float newDistance) const;

private:
    float _distance;
    float _time;
};
