#pragma once
// What lies under the pointer for the toolkit's characters: the colliders the main camera's ray
// through a screen point meets.

#include <string>
#include <vector>

#include "platform/math/Vec3.h"

namespace PointerHits {

// Whether a collider under the screen point (pixels, origin bottom left) sits on an object that
// carries a component of one of these exact class names. False without a main camera. Frame
// thread only.
bool hitsComponentNamed(platform::Vec3 screenPoint, const std::vector<std::string>& typeNames);

}  // namespace PointerHits
