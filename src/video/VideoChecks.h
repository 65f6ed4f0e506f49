#pragma once
// What `magazine --check` asks of the product's movies: every movie the chapters or the video
// screens play has a plain file name and, where it must be shipped with the product, is there;
// the screens the movies need exist; the video controls can slide.

#include "platform/scene/ContentChecker.h"

// The chapters' movies, named by the product configuration.
void checkChapterMovies(const platform::CheckedComponent& c, platform::ContentReport& report, const platform::ContentChecker& checker);
// The logo movie the start-up plays (GlobalInit) when the product has a video screen.
void checkLogoMovie(const platform::CheckedComponent& c, platform::ContentReport& report, const platform::ContentChecker& checker);
