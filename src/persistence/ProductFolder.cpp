/*
 * Reads the two names from the current product configuration at each call, so a configuration that
 * appears later replaces the "UNDEFINED" fallback.
 */
#include "persistence/ProductFolder.h"

#include "startup/ProductConfig.h"

namespace VetraUtils::Data {

std::string saveFileFolderName() {
    const ProductConfig* config = ProductConfig::getInstance();
    return config ? config->SAVEFILE_FOLDER_NAME : std::string("UNDEFINED");
}

std::string settingsFileName() {
    const ProductConfig* config = ProductConfig::getInstance();
    return config ? config->SETTINGS_FILE_NAME : std::string("UNDEFINED");
}

}  // namespace VetraUtils::Data
