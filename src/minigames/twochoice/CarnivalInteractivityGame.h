#pragma once
// A two-choice game (see TwoChoiceInteractivityGame); its scene holds its pictures and voices.

#include "minigames/twochoice/TwoChoiceInteractivityGame.h"

class CarnivalInteractivityGame : public TwoChoiceInteractivityGame {
    PLATFORM_COMPONENT(CarnivalInteractivityGame)
};
