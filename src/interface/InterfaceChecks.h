#pragma once
// What `magazine --check` asks of the interface's components beyond the scene reader's checks:
// values that read but cannot work (a slider whose range is empty, a text that cannot be laid
// out, a settings canvas without its two quality buttons, a debug button naming no scene, an
// address that is no web page).

#include "platform/scene/ContentChecker.h"

void addInterfaceChecks(platform::ContentChecker& checker);
