#pragma once
// The listen-and-find game of chapter 5 (see ListenAndFindGame): its pictures pop in one after
// another, 0.25 s apart, while the opening question plays, and it ends to the main interface.

#include "minigames/listenfind/ListenAndFindGame.h"

class InteractivitateCap5Game1 : public ListenAndFindGame {
    PLATFORM_COMPONENT(InteractivitateCap5Game1)
public:
    template <class F>
    static void describeFields(F& f) {
        ListenAndFindGame::describeFields(f);
        f.purpose("A listen-and-find game: the pictures are dealt once, then a voice names one a round (the listen button says it again); a wrong pick dims, the right one pulses; its pictures pop in while the question plays, and it ends to the main interface.");
    }

protected:
    std::string endLevel() const override { return ""; }
    bool popsIn() const override { return true; }
};
