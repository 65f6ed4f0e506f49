/*
 * Uses the object's name both as the button's label and as the scene to load on a click.
 */
#include "interface/DebugSceneButton.h"

#include "interface/DebugBuildGameEndState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void DebugSceneButton::onCreate() {
    auto& object = sceneObject();
    if (object.transform().childCount() > 0)
        if (auto* text = object.transform().child(0).sceneObject().getComponent<platform::ui::Text>()) text->text = object.name();
    auto* button = object.getComponent<platform::ui::Button>();
    if (!button) {
        platform::Log::warning("DebugSceneButton on " + object.name() + " has no UI button.");
        return;
    }
    button->onClick.add(this, [this] {
        // Clears the previous result, so a scene left without storing one does not show the old
        // game's colour.
        DebugBuildGameEndState::lastState = -1;
        // The name is read at the click, not when the handler is added.
        platform::Engine::current().scenes().loadScene(sceneObject().name());
    });
}
