/*
 * Each object decides for itself at creation, by asking the command line for --debug.
 */
#include "interface/DebugOnly.h"

#include "platform/core/SceneObject.h"
#include "platform/device/CommandLine.h"

bool DebugOnly::debugRun() { return platform::CommandLine::has("--debug"); }

void DebugOnly::onCreate() {
    if (!debugRun()) sceneObject().setActive(false);
}
