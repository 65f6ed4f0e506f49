#pragma once
// For content checks: the scenes a game of a given type ends to must exist. Each component of
// the types that lacks one is reported once, naming the scene looked for and the nearest scene
// of the product.

#include <string>
#include <vector>

#include "platform/scene/ContentChecker.h"

// `why` starts the message ("the game ends in its outro, but there is "), followed by
// "no scene \"NAME\" (looked for scenes/NAME.json; did you mean ...?)".
void requireScene(const platform::ContentChecker& checker, platform::ContentReport& report,
                  const std::vector<std::string>& types, const std::string& scene, const std::string& why);
