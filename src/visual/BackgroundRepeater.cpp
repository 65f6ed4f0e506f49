/*
 * Computes the position afresh from the start position and the game clock on each update, so
 * rounding errors do not build up from frame to frame.
 */
#include "visual/BackgroundRepeater.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/time/Time.h"

void BackgroundRepeater::start() { startPosition = transform().position(); }

void BackgroundRepeater::update() {
    // With no tile length there is nothing to repeat.
    if (tileSizeZ == 0) return;
    const double travelled = platform::Time::get().time() * static_cast<double>(scrollSpeed);
    const double length = static_cast<double>(tileSizeZ);
    // The remainder of travelled by length: 25 with length 10 gives 25 - 2 * 10 = 5. floor also
    // handles a negative speed: -3 gives 7.
    const auto shift = static_cast<float>(travelled - std::floor(travelled / length) * length);
    transform().setPosition(startPosition + platform::Vec3{-1, 0, 0} * shift);
}
