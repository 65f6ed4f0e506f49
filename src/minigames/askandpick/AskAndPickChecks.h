#pragma once
// What `magazine --check` asks of the ask-and-pick games: enough picture variants for the
// slots, the same variants on every slot, a name clip per variant, a right picture a slot can
// show, and the scene the game goes on to.

#include "platform/scene/ContentChecker.h"

void addAskAndPickChecks(platform::ContentChecker& checker);
