/*
 * Wires the continue button to finish, which hands control to the current chapter's
 * ProccessAction, or loads the home scene when there is no chapter. The done_ flag and the
 * navigator's loading state together keep repeated clicks from advancing the programme twice.
 */
#include "interface/PlayListPlaceholder.h"

#include "interface/ActionList.h"
#include "navigation/Navigator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

void PlayListPlaceholder::start() {
    if (!continueButton) {
        platform::Log::warning("PlayListPlaceholder on " + sceneObject().name() + " has no continue button.");
        return;
    }
    if (auto* button = continueButton->getComponent<platform::ui::Button>())
        button->onClick.add(this, [this] { finish(); });
    else
        platform::Log::warning("PlayListPlaceholder: " + continueButton->name() + " has no UI button.");
}

void PlayListPlaceholder::finish() {
    if (done_ || Navigator::getInstance().isLoading()) return;
    // Set before anything is started, so a repeated click returns early; it is cleared below only
    // when no load has begun.
    done_ = true;
    ActionList* chapter = ActionList::currentChapter();
    if (!chapter) {
        platform::Log::warning("PlayListPlaceholder: there is no current chapter; going back to the home screen.");
        Navigator::getInstance().LoadLevel("Interface");
        return;
    }
    chapter->ProccessAction(true);
    // A marker starts nothing: the button works again so the programme can go on past it.
    if (!Navigator::getInstance().isLoading()) {
        platform::Log::info("PlayListPlaceholder: nothing was started; the button works again.");
        done_ = false;
    }
}
