#pragma once
// The looks of a picked answer picture in the demo's picture games: a wrong one turns grey and
// wiggles, a right one grows in a burst of stars while the others fade back.

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/scene/Template.h"

namespace AnswerLooks {

// Grey and a short wiggle. Frame thread only (as both are).
void showWrong(platform::SceneObject& answer);
// Grows the right picture and fades the others to a third of their alpha.
void showRight(platform::SceneObject& answer, const std::vector<platform::SceneObject*>& others);
// Starts a copy of the star-burst template on the picture (it cleans itself up when it has
// played); nothing when the game names no template.
void burstStars(const platform::Template& starsFX, const platform::SceneObject& answer);

}  // namespace AnswerLooks
