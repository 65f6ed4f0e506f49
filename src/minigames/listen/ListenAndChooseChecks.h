#pragma once
// What `magazine --check` asks of the listen-and-choose games: as many answer objects as
// variants (at most as many for the game that deals every round), the same variants on every
// answer object, a name clip per variant, a collider on every answer, a listen-again button with
// its two looks, a star burst, the time machines of the time-machine game, and a scene for the
// level the game opens after its outro.

#include "platform/scene/ContentChecker.h"

// Each game of the family checks itself with these rules (its class's checkContent).
