#pragma once
// What `magazine --check` asks of the magazine's components: every spread image a page
// definition names (an error when missing), and every areas file of an area manager's folder,
// read as the reader reads it. The detail images and the areas' place on their spread:
// PageAreaBoundsChecks.h.

#include "platform/scene/ContentChecker.h"

// The checks are the components' own checkContent (VirtualRevista, ContentButton, SwipeLeafing,
// DefaultAreaManager, PageAreaAnswer).
