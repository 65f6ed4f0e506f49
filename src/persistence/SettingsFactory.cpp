#include "persistence/SettingsFactory.h"

#include <stdexcept>

#include "platform/core/Engine.h"

namespace VetraUtils::Data {
namespace {

ISettings* current = nullptr;

const bool registered = (platform::registerStaticReset([] { SettingsFactory::reset(); }), true);

}  // namespace

ISettings* SettingsFactory::Settings() {
    (void)registered;
    return current;
}

void SettingsFactory::setSettingsReference(ISettings* settings) {
    if (current) throw std::runtime_error("Settings reference already set!");
    current = settings;
}

void SettingsFactory::reset() { current = nullptr; }

}  // namespace VetraUtils::Data
