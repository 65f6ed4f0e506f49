/*
 * Ends a mini-game in a fixed order: set the dead flag, record the scene's numbers, hand NextLevel
 * to GameOutro, then load the outro scene.
 */
#include "minigames/ComicBookGameScript.h"

#include "interface/GameControl.h"
#include "minigames/GameOutro.h"
#include "minigames/GameSceneName.h"
#include "navigation/Navigator.h"
#include "platform/core/Log.h"

void recordOutroGame() {
    const std::string scene = Navigator::getInstance().currentScene();
    auto parsed = GameSceneName::parse(scene);
    // A name such as "game2" parses without a chapter and is refused too, so the two stored
    // numbers change together or not at all.
    if (!parsed || !parsed->chapter) {
        platform::Log::warning("The game scene \"" + scene +
                               "\" is not named cap<chapter>game<game>: restart after its outro cannot reopen it.");
        return;
    }
    GameControl::lastOutroCapIndex = *parsed->chapter;
    GameControl::lastOutroGameIndex = parsed->game;
}

void ComicBookGameScript::die(int /*status*/) {
    if (gameIsDead) {
        platform::Log::warning("Cannot call die more than 1 time!!!");
        return;
    }
    gameIsDead = true;
    recordOutroGame();
    // Copied before the load is requested, into a static field that the outro can still read once
    // this scene is gone.
    GameOutro::NextLevel = NextLevel;
    Navigator::getInstance().LoadLevel("GameOutro");
}
