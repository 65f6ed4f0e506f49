/*
 * Hands registerSystem to the engine as a hook; nothing is registered here.
 */
#include "app/SystemEngine.h"

#include "app/SystemRegistration.h"

platform::EngineOptions systemEngineOptions() {
    platform::EngineOptions options;
    options.registerTypes = app::registerSystem;
    return options;
}
