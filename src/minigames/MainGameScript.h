#pragma once
// A second family of game bases, for games that end with an outro movie of their own or with a
// star score (StarsMainGameScript). die() of this base plays the game's outro movie
// ("c" + chapter + "o" + game + "g" or "b" + ".mp4") and moves the play-list on.

#include "platform/core/Component.h"

namespace VetraUtils::Interface {

class MainGameScript : public platform::Component {
public:
    // Ends the game once (state 1: won): stops every sound, requests the outro movie with the
    // restart and continue buttons, and moves the chapter's play-list on. The active scene must
    // be named "cap" + N + "game" + M; otherwise an error is logged and nothing more happens.
    // A second call only warns. Frame thread only.
    virtual void die(int state);

    bool isDead() const { return gameIsDead; }

protected:
    bool gameIsDead = false;
};

}  // namespace VetraUtils::Interface
