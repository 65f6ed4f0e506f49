#pragma once
// The looks of a picked answer picture in the demo's picture games: a wrong one turns grey and
// wiggles, a right one grows while the others fade back.

#include "platform/core/SceneObject.h"

namespace AnswerLooks {

// Grey and a short wiggle. Frame thread only (as both are).
void showWrong(platform::SceneObject& answer);
// Grows the right picture and fades the others to a third of their alpha.
void showRight(platform::SceneObject& answer, const std::vector<platform::SceneObject*>& others);

}  // namespace AnswerLooks
