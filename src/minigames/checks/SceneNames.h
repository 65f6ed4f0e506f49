#pragma once
// How the game checks say that a scene a game would open does not exist.

#include <string>
#include <vector>

#include "platform/scene/ContentChecker.h"

// "no scene \"X\" (looked for scenes/X.json; did you mean \"Y\"?)", with the nearest scene name
// of the product when there is one.
std::string noSceneText(const platform::ContentChecker& checker, const std::string& name);

// The scene a game of one of `types` ends to must exist: each component of the types is
// reported once when it does not, `why` starting the message ("the game ends in its outro, but
// there is "), followed by noSceneText. Nothing when `scene` is empty.
void requireScene(const platform::ContentChecker& checker, platform::ContentReport& report,
                  const std::vector<std::string>& types, const std::string& scene, const std::string& why);
