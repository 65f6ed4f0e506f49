#include "platform/device/QualitySettings.h"

#include <mutex>
#include <optional>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

namespace platform {
namespace {

std::mutex mutex;
std::optional<int> current;
int switches = 0;

const bool registered = (registerStaticReset([] { QualitySettings::reset(); }), true);

const nlohmann::ordered_json* productSetting(const char* key) {
    if (!Engine::exists()) return nullptr;
    const auto& product = Engine::current().scenes().product();
    if (!product) return nullptr;
    auto it = product->settings().find(key);
    return it == product->settings().end() ? nullptr : &*it;
}

}  // namespace

std::vector<std::string> QualitySettings::names() {
    (void)registered;
    if (const nlohmann::ordered_json* list = productSetting("qualityLevels");
        list && list->is_array() && !list->empty()) {
        std::vector<std::string> out;
        for (const auto& name : *list)
            out.push_back(name.is_string() ? name.get<std::string>() : name.dump());
        return out;
    }
    return {"Low", "Medium", "High"};
}

int QualitySettings::currentLevel() {
    const int n = count();
    std::lock_guard lock(mutex);
    if (current && *current < n) return *current;
    if (const nlohmann::ordered_json* level = productSetting("defaultQualityLevel");
        level && level->is_number_integer()) {
        const int v = level->get<int>();
        if (v >= 0 && v < n) return v;
    }
    return n - 1;
}

void QualitySettings::setLevel(int index) {
    if (index < 0 || index >= count()) throw std::out_of_range("Index was outside the bounds of the array.");
    std::lock_guard lock(mutex);
    current = index;
    ++switches;
}

int QualitySettings::switchCount() {
    std::lock_guard lock(mutex);
    return switches;
}

void QualitySettings::reset() {
    std::lock_guard lock(mutex);
    current.reset();
    switches = 0;
}

}  // namespace platform
