#pragma once
// What `magazine --check` asks of the games' components beyond the scene reader's checks: the
// scenes they open exist (NextLevel, a game button's name, the outro scenes a game ends in), a
// picture game's right answer is one of its pictures, and the outro scene can be left.

#include "platform/scene/ContentChecker.h"

void addGameChecks(platform::ContentChecker& checker);
