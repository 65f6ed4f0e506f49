/*
 * Looks a scene name up among the known scenes and, when it is missing, reports one shared message
 * on the components of the given types.
 */
#include "minigames/checks/GameEndScenes.h"

void requireScene(const platform::ContentChecker& checker, platform::ContentReport& report,
                  const std::vector<std::string>& types, const std::string& scene, const std::string& why) {
    // An empty name means there is no scene to require.
    if (scene.empty() || checker.hasScene(scene)) return;
    const std::string nearest = platform::nearestName(scene, checker.sceneNames());
    const std::string missing = "no scene \"" + scene + "\" (looked for scenes/" + scene + ".json" +
                                (nearest.empty() ? std::string() : "; did you mean \"" + nearest + "\"?") + ")";
    // A type listed twice would have its components reported twice.
    for (const std::string& type : types)
        for (const platform::CheckedComponent& c : checker.componentsOfType(type))
            report.error(c.file, c.object, c.field, why + missing);
}
