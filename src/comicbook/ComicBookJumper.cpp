/*
 * Ties the end of a book to the chapter: start() looks for the scene and subscribes only if that
 * scene has no nextScene, and OnLastSceneFinished() then advances the chapter once.
 */
#include "comicbook/ComicBookJumper.h"

#include "comicbook/ComicBookScene.h"
#include "interface/ActionList.h"
#include "navigation/Navigator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace ComicBook {

void ComicBookJumper::start() {
    ComicBookScene* found = sceneObject().getComponent<ComicBookScene>();
    // A scene on the jumper's own object takes precedence over one found elsewhere.
    if (!found) found = platform::findObjectOfType<ComicBookScene>();
    scene = platform::Ref<ComicBookScene>(found);
    if (!found) {
        platform::Log::warning("ComicBookJumper on " + sceneObject().name() + " finds no ComicBookScene.");
        return;
    }
    if (!found->nextScene.empty()) return;
    platform::Ref<ComicBookJumper> self(this);
    found->LastSceneFinished.add(this, [self] {
        if (auto* j = self.get()) j->OnLastSceneFinished();
    });
}

void ComicBookJumper::OnLastSceneFinished() {
    // With AdvanceSceneOnlyWithClick, further clicks on a finished book raise the event again;
    // without this flag each would move the chapter on.
    if (doneScene) return;
    doneScene = true;
    ActionList* chapter = ActionList::currentChapter();
    if (!chapter) {
        platform::Log::warning("ComicBookJumper: there is no current chapter; going back to the home screen.");
        Navigator::getInstance().LoadLevel("Interface");
        return;
    }
    chapter->ProccessAction(true);
}

}  // namespace ComicBook
