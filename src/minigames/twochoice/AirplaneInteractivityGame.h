/*
 * Gives the two-choice game a component type of its own, adding no state or behaviour.
 */
#pragma once
// A two-choice game (see TwoChoiceInteractivityGame); its scene holds its pictures and voices.

#include "minigames/twochoice/TwoChoiceInteractivityGame.h"

class AirplaneInteractivityGame : public TwoChoiceInteractivityGame {
    PLATFORM_COMPONENT(AirplaneInteractivityGame)
public:
    template <class F>
    static void describeFields(F& f) {
        // This template hides the base's function of the same name, so without this call the
        // inherited fields would go undescribed.
        TwoChoiceInteractivityGame::describeFields(f);
        f.purpose("A two-choice game: each round shows one good and one bad picture on random sides and names the good one; a wrong pick greys and fades, the right one flies to the centre in a star burst, and the next round is dealt behind a fade to black; it ends to the main interface (the aeroplane's pictures).");
    }
};
