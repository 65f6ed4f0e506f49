#include "minigames/checks/SceneNames.h"

#include "platform/scene/TypeRegistry.h"

std::string noSceneText(const platform::ContentChecker& checker, const std::string& name) {
    std::string nearest = platform::nearestName(name, checker.sceneNames());
    return "no scene \"" + name + "\" (looked for scenes/" + name + ".json" +
           (nearest.empty() ? std::string() : "; did you mean \"" + nearest + "\"?") + ")";
}
