/*
 * Turns a click on a menu object into a scene load or a change of the current chapter. start
 * subscribes to the object's MouseEventSystem, and HandleClick then decides from the object's
 * name, isNumeric and the load state, passing the choice on through the shared
 * ActionList::currentChapterIndex.
 */
#include "comicbook/ComicBookButton.h"

#include "input/MouseEventSystem.h"
#include "input/SceneObjectExtension.h"
#include "interface/ActionList.h"
#include "interface/InterfaceActionNameParser.h"
#include "navigation/Navigator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace ComicBook {

void ComicBookButton::start() {
    auto& events = GetOrAddComponent<MouseEventSystem>(sceneObject());
    mouseEventSystem = platform::Ref<MouseEventSystem>(events);
    // The handler captures a Ref instead of this, so an event that arrives when the Ref yields
    // null does nothing.
    platform::Ref<ComicBookButton> self(this);
    events.MouseEvent.add(this, [self](platform::SceneObject* t, MouseEventType e) {
        if (auto* b = self.get()) b->HandleClick(t, e);
    });
}

void ComicBookButton::HandleClick(platform::SceneObject*, MouseEventType type) {
    if (type != MouseEventType::CLICK || Navigator::getInstance().isLoading()) return;
    const std::string& name = sceneObject().name();
    if (!isNumeric) {
        Navigator::getInstance().LoadLevel(name + "1");
        return;
    }
    const int n = InterfaceActionNameParser::trailingNumber(name);
    if (n < 0) return;  // the name does not end in a chapter number
    if (n < 1 || n > static_cast<int>(ActionList::chapters().size())) {
        // The current chapter stays as it was.
        platform::Log::warning("ComicBookButton " + name + ": there is no chapter " + std::to_string(n) + ".");
        return;
    }
    // Names count from 1, the index from 0: "cap3" gives n = 3 and index 2.
    ActionList::currentChapterIndex = n - 1;
    if (ActionList* chapter = ActionList::currentChapter()) chapter->ProccessAction(false);
}

}  // namespace ComicBook
