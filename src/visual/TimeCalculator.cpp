/*
 * Scales the reference time by the ratio of a new distance to the reference distance; pairs of
 * points are first reduced to their straight-line length.
 */
#include "visual/TimeCalculator.h"

#include <stdexcept>

// Delegates so that coinciding points, with length 0, reach the same zero check.
TimeCalculator::TimeCalculator(platform::Vec3 refPoint1, platform::Vec3 refPoint2, float time)
    : TimeCalculator((refPoint2 - refPoint1).length(), time) {}

TimeCalculator::TimeCalculator(float distance, float time) : _distance(distance), _time(time) {
    if (distance == 0 || time == 0) throw std::invalid_argument("Distance and/or time cannot be 0");
}

float TimeCalculator::calcTime(platform::Vec3 point1, platform::Vec3 point2) const {
    return (point2 - point1).length() * _time / _distance;
}

// With a reference of 10 units in 2 seconds, 25 units take 2 * 25 / 10 = 5 seconds.
float TimeCalculator::calcTime(float newDistance) const { return _time * newDistance / _distance; }
