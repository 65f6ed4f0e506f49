#pragma once
// The listen-and-find game of chapter 2 (see ListenAndFindGame): it ends to the chapter's stars
// game, "cap2game3".

#include "minigames/listenfind/ListenAndFindGame.h"

class InteractivitateCap2Game2 : public ListenAndFindGame {
    PLATFORM_COMPONENT(InteractivitateCap2Game2)

protected:
    std::string endLevel() const override { return "cap2game3"; }
};
