/*
 * Sends the player onward from a game that cannot be won. The caller's scene is checked and the
 * reason logged at once, while the scene change itself waits in a routine started on the game.
 */
#include "minigames/UnwinnableGame.h"

#include "interface/ActionList.h"
#include "navigation/Navigator.h"
#include "platform/core/Log.h"
#include "platform/routine/Routine.h"

namespace {

// Takes the string by value: the routine is still waiting after its caller has returned, so a
// reference could dangle.
platform::Routine goOn(std::string scene) {
    // The load that brought the game ends when its loading screen has faded out.
    co_yield platform::waitUntil([] { return !Navigator::getInstance().isLoading(); });
    if (!scene.empty()) {
        Navigator::getInstance().LoadLevel(scene);
    } else if (ActionList* chapter = ActionList::currentChapter()) {
        chapter->ProccessAction(true);
    } else {
        Navigator::getInstance().LoadLevel(Navigator::hasScene("Interface_Capitol") ? "Interface_Capitol"
                                                                                    : "Interface");
    }
}

}  // namespace

void skipUnwinnableGame(platform::Component& game, const std::string& nextLevel, const std::string& why) {
    // A scene the product lacks becomes an empty string, which goOn() reads as the signal to try
    // the play-list.
    std::string scene = !nextLevel.empty() && Navigator::hasScene(nextLevel) ? nextLevel : std::string();
    std::string where = !scene.empty()                   ? scene + " opens"
                        : ActionList::currentChapter()   ? "the play-list goes on"
                        : Navigator::hasScene("Interface_Capitol") ? "Interface_Capitol opens"
                                                                   : "Interface opens";
    platform::Log::error(why + ": the game cannot be won; it is skipped and " + where + ".");
    game.startRoutine(goOn(std::move(scene)));
}
