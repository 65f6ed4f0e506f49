/*
 * Words the message for a scene that does not exist, and reports it on the components of the given
 * types when a required scene is missing.
 */
#include "minigames/checks/SceneNames.h"

std::string noSceneText(const platform::ContentChecker& checker, const std::string& name) {
    std::string nearest = platform::nearestName(name, checker.sceneNames());
    // An empty nearest name drops the hint, so for "abc" the text ends with "scenes/abc.json)".
    return "no scene \"" + name + "\" (looked for scenes/" + name + ".json" +
           (nearest.empty() ? std::string() : "; did you mean \"" + nearest + "\"?") + ")";
}

void requireScene(const platform::ContentChecker& checker, platform::ContentReport& report,
                  const std::vector<std::string>& types, const std::string& scene, const std::string& why) {
    if (scene.empty() || checker.hasScene(scene)) return;
    const std::string missing = noSceneText(checker, scene);
    for (const std::string& type : types)
        for (const platform::CheckedComponent& c : checker.componentsOfType(type))
            report.error(c.file, c.object, c.field, why + missing);
}
