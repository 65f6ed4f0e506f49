#include "minigames/PlayListHandBack.h"

#include "interface/ActionList.h"
#include "navigation/Navigator.h"
#include "platform/core/Log.h"

void PlayListHandBack::start() { startRoutine(handBack(this)); }

platform::Routine PlayListHandBack::handBack(PlayListHandBack* self) {
    // The load that brought this scene ends when its loading screen has faded out.
    co_yield platform::waitUntil([] { return !Navigator::getInstance().isLoading(); });
    self->moveOn();
}

void PlayListHandBack::moveOn() {
    ActionList* chapter = ActionList::currentChapter();
    if (!chapter) {
        platform::Log::warning("PlayListHandBack: there is no current chapter; going back to the home screen.");
        Navigator::getInstance().LoadLevel("Interface");
        return;
    }
    // Each call moves on by one entry (into the next chapter past the end, home past the last
    // one); a marker starts nothing, so the walk goes on past it. The bound is every entry of
    // every chapter once, and the end of the programme always loads a scene.
    std::size_t entries = 0;
    for (auto& c : ActionList::chapters()) entries += c->actions.size();
    for (std::size_t i = 0; i <= entries && !Navigator::getInstance().isLoading(); ++i) {
        ActionList* current = ActionList::currentChapter();
        if (!current) break;
        current->ProccessAction(true);
    }
}
