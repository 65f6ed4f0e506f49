#pragma once
// The farm's listen-and-choose game: the family's game as it is, with its own scene content
// (the farm animals).

#include "minigames/listen/ListenAndChooseInteractivityGame.h"

class FarmerInteractivityGame : public ListenAndChooseInteractivityGame {
    PLATFORM_COMPONENT(FarmerInteractivityGame)
};
