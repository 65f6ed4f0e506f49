#pragma once
// The one settings object the application uses, set once by the start-up (or by the
// debug scene when it is the first scene).

#include "persistence/ISettings.h"

namespace VetraUtils::Data {

class SettingsFactory {
public:
    // The current settings; null before they are set.
    static ISettings* Settings();
    // std::runtime_error "Settings reference already set!" when set; the first one stays.
    static void setSettingsReference(ISettings* settings);
};

}  // namespace VetraUtils::Data
