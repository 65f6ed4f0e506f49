#pragma once
// How the game checks say that a scene a game would open does not exist.

#include <string>

#include "platform/scene/ContentChecker.h"

// "no scene \"X\" (looked for scenes/X.json; did you mean \"Y\"?)", with the nearest scene name
// of the product when there is one.
std::string noSceneText(const platform::ContentChecker& checker, const std::string& name);
