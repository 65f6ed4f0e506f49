#pragma once
// The component of the "GameOutro" scene: the first press of the primary or secondary button
// while no scene load is pending opens the scene the last game named (the main interface when
// it named none).

#include <string>

#include "platform/core/Component.h"
#include "platform/core/EngineOwned.h"

class GameOutro : public platform::Component {
    PLATFORM_COMPONENT(GameOutro)
public:
    // Written by ComicBookGameScript::die; outlives scenes.
    static inline platform::EngineOwned<std::string, GameOutro> NextLevel;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("The end of a game (\"GameOutro\"): waits for a touch, then opens the scene the game named.");}

protected:
    void update() override;
};
