/*
 * Prepares what the save files rely on, in a fixed order: the key is checked and set, then the
 * folders are chosen, then leftover temporary files are swept, so a product with a bad key stops
 * the start-up before anything is changed.
 */
#include "persistence/SaveFileSetup.h"

#include <stdexcept>

#include "persistence/Crypto.h"
#include "persistence/SaveFileStorage.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Folders.h"

namespace VetraUtils::Data {

void prepareSaveFiles() {
    const auto& product = platform::Engine::current().scenes().product();
    if (product) {
        const auto file = (product->dir() / "product.json").string();
        const auto& settings = product->settings();
        auto it = settings.find(Crypto::kProductSetting);
        if (it == settings.end() || !it->is_string())
            throw std::runtime_error(
                file + ": member \"saveFileKey\" is missing; it must be a text of 8 ASCII characters");
        if (!Crypto::isValidKey(it->get<std::string>()))
            throw std::runtime_error(file + ": member \"saveFileKey\" must be exactly 8 ASCII characters");
        Crypto::setSaveFileKey(it->get<std::string>());
        if (!platform::storage::Folders::isSet())
            platform::storage::Folders::use(platform::storage::Folders::xdg(product->name()));
    } else if (!Crypto::hasSaveFileKey()) {
        // Without a product, a key that was set earlier is enough to go on.
        throw std::runtime_error("No product is loaded, so there is no save-file key");
    }
    // Must come after the folder choice, because it asks for the persistent data folder.
    SaveFileStorage::prepare();
}

}  // namespace VetraUtils::Data
