#pragma once
// What `magazine --check` asks of the two-choice games (CarnivalInteractivityGame,
// AstronautInteractivityGame, AirplaneInteractivityGame): the content rules of
// TwoChoiceRules.h, by file, object and field, and the outro scene they end in.

#include "platform/scene/ContentChecker.h"

void addTwoChoiceChecks(platform::ContentChecker& checker);
