/*
 * Takes one choice of difficulty, stores it for the game and moves the current chapter's play-list
 * on.
 */
#include "interface/DificultySelector.h"

#include "input/MouseEventSystem.h"
#include "input/SceneObjectExtension.h"
#include "interface/ActionList.h"
#include "interface/DificultyLevel.h"
#include "navigation/Navigator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

void DificultySelector::start() {
    for (platform::SceneObject* button : {medieButton.get(), mareButton.get()}) {
        if (!button) {
            platform::Log::warning("DificultySelector: a difficulty button is not set.");
            continue;
        }
        GetOrAddComponent<MouseEventSystem>(*button).MouseEvent.add(
            this, [this](platform::SceneObject* t, MouseEventType e) { dificultySelect(t, e); });
    }
}

void DificultySelector::dificultySelect(platform::SceneObject* target, MouseEventType type) {
    // The loading test comes before clicked is set, so a click turned away during loading does not
    // use up the single choice.
    if (type != MouseEventType::CLICK || clicked || Navigator::getInstance().isLoading()) return;
    clicked = true;
    DificultyLevel::SelectedDifficulty = target == mareButton.get() ? 1 : 0;
    ActionList* chapter = ActionList::currentChapter();
    if (!chapter) {
        platform::Log::warning("DificultySelector: there is no current chapter; going back to the home screen.");
        Navigator::getInstance().LoadLevel("Interface");
        return;
    }
    // The difficulty is stored before this call because the call may start the game. It advances
    // first, so from entry 4 it runs entry 5 instead of entry 4 again.
    chapter->ProccessAction(true);
}
