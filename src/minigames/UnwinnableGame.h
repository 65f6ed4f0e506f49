#pragma once
// What a game does when its content cannot be won (a right answer that is not one of its
// pictures): it logs why, ends without its outro and goes on, once the load that brought it is
// over, to `nextLevel` when the product has that scene (PlayListNext hands back to the
// play-list), else to the play-list's next entry when a chapter is being played, else to the
// chapter screen (the main interface when there is none). A child is never left with a game
// that cannot end. Frame thread only.

#include <string>

#include "platform/core/Component.h"

void skipUnwinnableGame(platform::Component& game, const std::string& nextLevel, const std::string& why);
