/*
 * Subscribes click handlers to whichever of the two buttons are set, and lets both load their
 * scene through one helper. The helper marks the current navigation as a return to a chapter
 * before it loads, even when restart loads a game scene.
 */
#include "interface/GameControl.h"

#include "input/MouseEventSystem.h"
#include "input/SceneObjectExtension.h"
#include "navigation/Navigator.h"

void GameControl::onCreate() {
    if (continueButton)
        GetOrAddComponent<MouseEventSystem>(*continueButton)
            .MouseEvent.add(this, [this](platform::SceneObject* t, MouseEventType e) { doContinueClick(t, e); });
    if (restartButton)
        GetOrAddComponent<MouseEventSystem>(*restartButton)
            .MouseEvent.add(this, [this](platform::SceneObject* t, MouseEventType e) { doRestartClick(t, e); });
}

namespace {
void loadAsChapterReturn(const std::string& scene) {
    Navigator& navigator = Navigator::getInstance();
    // There may be no current parameter; the scene is then loaded without the mark.
    if (navigator.currentNavParam) navigator.currentNavParam->targetType = NavigationTargetType::CAPITOL;
    navigator.LoadLevel(scene);
}
}  // namespace

void GameControl::doContinueClick(platform::SceneObject*, MouseEventType type) {
    if (type == MouseEventType::CLICK) loadAsChapterReturn("Interface_Capitol");
}

// The numbers are read at the click, so they must be set by then: chapter 2 and game 3 load
// "cap2game3".
void GameControl::doRestartClick(platform::SceneObject*, MouseEventType type) {
    if (type == MouseEventType::CLICK)
        loadAsChapterReturn("cap" + std::to_string(lastOutroCapIndex.get()) + "game" +
                            std::to_string(lastOutroGameIndex.get()));
}
