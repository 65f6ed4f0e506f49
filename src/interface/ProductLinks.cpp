/*
 * Reads texts and the content folder from the running engine's product, and passes web addresses
 * on to the system. Both readers give an empty result when there is no engine or no product, so
 * callers test for empty.
 */
#include "interface/ProductLinks.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Processes.h"
#include "platform/scene/SceneManager.h"

std::string ProductLinks::text(const std::string& key) {
    if (!platform::Engine::exists()) return {};
    const auto& product = platform::Engine::current().scenes().product();
    return product ? product->text(key) : std::string();
}

std::filesystem::path ProductLinks::dataFolder() {
    if (!platform::Engine::exists()) return {};
    const auto& product = platform::Engine::current().scenes().product();
    return product ? product->dir() : std::filesystem::path();
}

bool ProductLinks::openWebPage(const std::string& url) {
    // Searching backwards from position 0 can match only at the start, which makes this a
    // case-sensitive prefix test.
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web) {
        platform::Log::warning("Not a web address, not opened: \"" + url + "\"");
        return false;
    }
    platform::Log::info("Opening " + url);
    return platform::Processes::open(url);
}
