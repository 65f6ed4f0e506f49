#pragma once
// What `magazine --check` asks of the arcade toolkit's components: a character that moves under
// physics has its rigid body, bounds and angle ranges hold at least one value, a colour reset has
// a sprite to reset.

#include "platform/scene/ContentChecker.h"

// The checks are the components' own checkContent.
