#pragma once
// What `magazine --check` asks of the song screen and the name sayers beyond the scene reader's
// checks: a player without its sliders, buttons or way back, a chapter song that is not among the
// resources, a slider that cannot set a volume, a name sayer whose voice is named unlike its object
// or that is not an interface element.

#include "platform/scene/ContentChecker.h"

// The checks are the components' own checkContent (AudioPlayer, NameSayer).
