#pragma once
// What `magazine --check` asks of the ask-and-pick games: enough picture variants for the
// slots, the same variants on every slot, a box collider on every slot, a name clip per variant,
// a right picture a slot can show, and the scene the game goes on to; the question, the two
// answer sounds and the star burst are warned about when missing.

#include "platform/scene/ContentChecker.h"

// Each game of the family checks itself with these rules (its class's checkContent).
