#pragma once
// The listen-and-find game of chapter 2 (see ListenAndFindGame): it ends to the chapter's stars
// game, "cap2game3".

#include "minigames/listenfind/ListenAndFindGame.h"

class InteractivitateCap2Game2 : public ListenAndFindGame {
    PLATFORM_COMPONENT(InteractivitateCap2Game2)
public:
    template <class F>
    static void describeFields(F& f) {
        ListenAndFindGame::describeFields(f);
        f.purpose("A listen-and-find game: the pictures are dealt once, then a voice names one a round (the listen button says it again); a wrong pick dims, the right one pulses; it goes on to \"cap2game3\".");
    }

protected:
    std::string endLevel() const override { return "cap2game3"; }
};
