#pragma once
// What `magazine --check` asks of the magazine's components: every spread image a page
// definition names (an error when missing) and every detail image (a warning: a page may have
// fewer than two), and every areas file of an area manager's folder, read as the reader reads it.

#include "platform/scene/ContentChecker.h"

void addMagazineChecks(platform::ContentChecker& checker);
