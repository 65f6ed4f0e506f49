#pragma once
// What `magazine --check` asks of the magazine beyond each file on its own:
//  - every area of an areas file lies on the spread it is laid over (the spread image's size at
//    the product's pixelsPerUnit, centred on the origin), on a spread the reader has;
//  - the areas' overlay texture "Draw/rect" exists and is at least as large as each area;
//  - the sorting layer the overlays draw on is one the product declares;
//  - a detail image is there wherever something points at it: an area whose metadata names it,
//    or a page collider of a spread that shows details (one with at least one detail image).
//    A spread without any detail image shows none, and its empty slots are not reported.

#include "platform/scene/ContentChecker.h"

// An area manager's areas on their spreads, with their overlay texture and layer.
void checkPageAreaBounds(const platform::CheckedComponent& c, platform::ContentReport& report, const platform::ContentChecker& checker);
// A reader's detail images, wherever an area or a page collider points at one.
void checkDetailImages(const platform::CheckedComponent& c, platform::ContentReport& report, const platform::ContentChecker& checker);
