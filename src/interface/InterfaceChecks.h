#pragma once
// What `magazine --check` asks of the interface's components beyond the scene reader's checks:
// values that read but cannot work (a slider whose range is empty, a text that cannot be laid
// out, a settings canvas without its two quality buttons, a debug button naming no scene, an
// address that is no web page).

#include "platform/scene/ContentChecker.h"

// The product's web addresses (siteUrl, supportUrl).
void addInterfaceChecks(platform::ContentChecker& checker);

// The interface's rules for the engine's own elements (the components' own checks are their
// classes' checkContent).
void checkSlider(const platform::CheckedComponent& c, platform::ContentReport& report, const platform::ContentChecker& checker);
void checkUiText(const platform::CheckedComponent& c, platform::ContentReport& report, const platform::ContentChecker& checker);
void checkCanvas(const platform::CheckedComponent& c, platform::ContentReport& report, const platform::ContentChecker& checker);
