/*
 * Registers a hook with the current engine's scene manager; both analytics switches are set only
 * when that hook runs.
 */
#include "startup/AndroidInit.h"

#include "platform/core/Engine.h"
#include "platform/device/Analytics.h"
#include "platform/scene/SceneManager.h"

void AndroidInit::DisableAnalytcs() {
    platform::Analytics::setEnabled(false);
    platform::Analytics::setInitializeOnStartup(false);
}

void AndroidInit::registerLoadTimeHook() {
    platform::Engine::current().scenes().addLoadTimeHook(&AndroidInit::DisableAnalytcs);
}
