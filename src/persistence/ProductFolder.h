#pragma once
// The product configuration's save-file names, as the persistence records read them.

#include <string>

namespace VetraUtils::Data {

// ProductConfig's SAVEFILE_FOLDER_NAME / SETTINGS_FILE_NAME, or "UNDEFINED" (the fields' value
// before a scene sets them) when no configuration exists.
std::string saveFileFolderName();
std::string settingsFileName();

}  // namespace VetraUtils::Data
