/*
 * Keeps two switches in the current engine's context; the setters and getters only store and read
 * them, and changing one starts or stops nothing here.
 */
#include "platform/device/Analytics.h"

#include "platform/core/EngineContext.h"

namespace platform {

namespace {
struct AnalyticsState {
    bool enabled = true;
    bool initializeOnStartup = true;
};

AnalyticsState& state() { return currentContext().get<AnalyticsState>(); }
}  // namespace

void Analytics::setEnabled(bool enabled) { state().enabled = enabled; }
bool Analytics::enabled() { return state().enabled; }
void Analytics::setInitializeOnStartup(bool on) { state().initializeOnStartup = on; }
bool Analytics::initializeOnStartup() { return state().initializeOnStartup; }

}  // namespace platform
