#pragma once
// The settings' two steps of the start-up sequence (DoGlobalInit).

namespace VetraUtils::Data {

// Step 2: makes the settings manager the current settings, which reads or creates the settings
// file, and opens the progress record. A bad save-file key stops the start-up with a clear
// error.
void loadSettingsAtStartup();

// Step 5: switches the platform to the stored quality level when it differs from the current
// one. A stored level outside the platform's levels is not applied (a warning).
void applyStoredQualityAtStartup();

}  // namespace VetraUtils::Data
