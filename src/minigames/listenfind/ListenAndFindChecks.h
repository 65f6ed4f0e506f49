#pragma once
// What `magazine --check` asks of the listen-and-find games (InteractivitateCap2Game2,
// InteractivitateCap5Game1): the content rules of ListenAndFindRules.h, by file, object and
// field, the outro scene they end in and the scene each ends to.

#include "platform/scene/ContentChecker.h"

void addListenAndFindChecks(platform::ContentChecker& checker);
