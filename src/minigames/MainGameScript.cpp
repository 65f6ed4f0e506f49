/*
 * Ends a game by requesting its outro movie and moving the chapter on. die() takes the game number
 * from the scene name and the movie's chapter number from the play-list, stores both numbers for a
 * restart, stops the sounds, sets up the movie, sends the start event and lastly advances the
 * play-list.
 */
#include "minigames/MainGameScript.h"

#include <memory>

#include "interface/ActionList.h"
#include "interface/GameControl.h"
#include "interface/MovieConfig.h"
#include "minigames/GameSceneName.h"
#include "navigation/NavigationEventSystem.h"
#include "navigation/Navigator.h"
#include "platform/core/Log.h"
#include "sound/SoundManager.h"

namespace VetraUtils::Interface {

void MainGameScript::die(int state) {
    if (gameIsDead) {
        platform::Log::warning("Cannot call die more than 1 time!!!");
        return;
    }
    // Set before the name is parsed, so a game in a badly named scene counts as dead too and a
    // second call only warns.
    gameIsDead = true;
    const std::string scene = Navigator::getInstance().currentScene();
    auto parsed = GameSceneName::parse(scene);
    if (!parsed) {
        platform::Log::error("The game scene \"" + scene +
                             "\" is not named cap<chapter>game<game>: its outro movie cannot be named.");
        return;
    }
    // Without a chapter in the name, the zero-based play-list index plus one stands in: index 2
    // gives 3.
    GameControl::lastOutroCapIndex = parsed->chapter.value_or(ActionList::currentChapterIndex.get() + 1);
    GameControl::lastOutroGameIndex = parsed->game;

    VetraUtils::Sound::SoundManager::getInstance()->StopAll();
    // Index 2, game 4 and state 1 give "c3o4g.mp4"; any state other than 1 gives the "b" movie.
    const std::string movie = "c" + std::to_string(ActionList::currentChapterIndex.get() + 1) + "o" +
                              std::to_string(parsed->game) + (state == 1 ? "g" : "b") + ".mp4";
    MovieConfig::Create(movie, "Interface_Capitol", "", true, true, false, true, true, MovieConfig::MovieType::NORMAL,
                        false);
    NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        std::make_shared<NavigationEventParams>(EventType::START, NavigationTargetType::MOVIE, ""));
    if (ActionList* chapter = ActionList::currentChapter())
        chapter->ProccessAction(true);
    else
        platform::Log::warning("MainGameScript: there is no current chapter to move on.");
}

}  // namespace VetraUtils::Interface
