#pragma once
// The castle's listen-and-choose game: the family's game as it is, with its own scene content
// (the rooms of a castle).

#include "minigames/listen/ListenAndChooseInteractivityGame.h"

class CastleRoomInteractivityGame : public ListenAndChooseInteractivityGame {
    PLATFORM_COMPONENT(CastleRoomInteractivityGame)
};
