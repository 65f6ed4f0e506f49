/*
 * Sends a click back to the home screen. Both start methods subscribe the one static HandleClick,
 * so the two buttons behave alike although they share no base of their own, and the handler needs
 * no button instance.
 */
#include "comicbook/ComicBookCloseButton.h"

#include "input/MouseEventSystem.h"
#include "input/SceneObjectExtension.h"
#include "navigation/Navigator.h"
#include "platform/core/SceneObject.h"

namespace ComicBook {

void ComicBookCloseButton::HandleClick(platform::SceneObject*, MouseEventType type) {
    if (type != MouseEventType::CLICK || Navigator::getInstance().isLoading()) return;
    Navigator::getInstance().LoadLevel("Interface");
}

void ComicBookCloseButton::start() {
    GetOrAddComponent<MouseEventSystem>(sceneObject()).MouseEvent.add(this, &ComicBookCloseButton::HandleClick);
}

void ComicBookGameCloseButton::start() {
    GetOrAddComponent<MouseEventSystem>(sceneObject()).MouseEvent.add(this, &ComicBookCloseButton::HandleClick);
}

}  // namespace ComicBook
