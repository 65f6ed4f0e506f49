#pragma once
// What `magazine --check` asks of comic books beyond the scene reader's checks. Every comic-book
// scene is built (never started) so that each action answers its own sanity check exactly as it
// will when the book plays; each fault is reported with the file, the slide's object and the
// action's place in its list (`components[k].ComicBookSlide.actions[i]`). Also: skip groups out
// of order, empty slides, an action listed twice, an authored Index that is not the action's
// place, a next scene the product lacks, debug mode, and a book whose end goes nowhere.

#include "platform/scene/ContentChecker.h"

void addComicBookChecks(platform::ContentChecker& checker);
