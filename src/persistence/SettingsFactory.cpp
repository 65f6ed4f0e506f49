/*
 * Keeps one settings pointer per engine, which callers read and the start-up sets once.
 */
#include "persistence/SettingsFactory.h"

#include <stdexcept>

#include "platform/core/EngineOwned.h"

namespace VetraUtils::Data {
namespace {

// The running engine's settings.
platform::EngineOwned<ISettings*, SettingsFactory> current;

}  // namespace

ISettings* SettingsFactory::Settings() {
    return current;
}

void SettingsFactory::setSettingsReference(ISettings* settings) {
    // Tests for non-null, so passing null leaves the slot open for a later call.
    if (current) throw std::runtime_error("Settings reference already set!");
    current = settings;
}

}  // namespace VetraUtils::Data
