/*
 * Supplies engine options that hand registerSystemTypes to the engine as its type-registration
 * hook.
 */
#include "startup/SystemEngine.h"

#include "startup/SystemTypes.h"

platform::EngineOptions systemEngineOptions() {
    platform::EngineOptions options;
    options.registerTypes = registerSystemTypes;
    return options;
}
