#pragma once
// The base of every mini-game: a game ends once, through die(), which moves to the "GameOutro"
// scene; a click there opens the scene the game named in NextLevel (the main interface when it
// names none).

#include <string>

#include "platform/core/Component.h"

class ComicBookGameScript : public platform::Component {
public:
    // The scene to load after the outro; empty means the main interface.
    std::string NextLevel;

    // Ends the game (status is not used; every game passes 1). A second call only warns.
    // Also records the chapter and game number of the active scene ("capNgameM") for the
    // restart button shown after a game. Frame thread only.
    virtual void die(int status);

    bool isDead() const { return gameIsDead; }

    // The fields every game scene authors; a derived game lists them in its own table.
    template <class F>
    static void describeGameFields(F& f) {
        f.field("NextLevel", &ComicBookGameScript::NextLevel)
            .note("the scene the outro opens (\"PlayListNext\" goes on with the play-list; none: the home screen)");
    }

protected:
    bool gameIsDead = false;
};

// Records the active game scene's chapter and game number for the restart button; a scene of
// another name leaves the last ones and warns. Frame thread only.
void recordOutroGame();
