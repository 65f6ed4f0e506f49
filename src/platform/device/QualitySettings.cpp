/*
 * Works out the quality level names and the level in use. Names come from the loaded product's
 * settings or a built-in list; the level is the one set, else the product's default, else the
 * last. A mutex guards the level and the switch count.
 */
#include "platform/device/QualitySettings.h"

#include <mutex>
#include <optional>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/ModuleStates.h"
#include "platform/resources/LoadedProduct.h"

namespace platform {
namespace {

struct QualityState {
    std::mutex mutex;
    std::optional<int> current;
    int switches = 0;
};
QualityState& state() { return currentContext().get<QualityState>(); }

// Null when there is no engine, no product or no such key. The pointer refers into the product's
// settings, so it must not outlive them.
const nlohmann::ordered_json* productSetting(const char* key) {
    if (!Engine::exists()) return nullptr;
    const auto& product = Engine::current().context().get<LoadedProduct>().product;
    if (!product) return nullptr;
    auto it = product->settings().find(key);
    return it == product->settings().end() ? nullptr : &*it;
}

}  // namespace

void detail::makeQualityState(EngineContext& context) { context.emplace<QualityState>(); }
const detail::ModuleStateMaker qualityState(detail::StateRank::Quality, detail::makeQualityState);

std::vector<std::string> QualitySettings::names() {
    if (const nlohmann::ordered_json* list = productSetting("qualityLevels");
        list && list->is_array() && !list->empty()) {
        std::vector<std::string> out;
        // An entry that is not a string is kept as its JSON text (3 becomes "3"), so later names
        // keep their index.
        for (const auto& name : *list)
            out.push_back(name.is_string() ? name.get<std::string>() : name.dump());
        return out;
    }
    return {"Low", "Medium", "High"};
}

int QualitySettings::currentLevel() {
    const int n = count();
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Checked again here because the list may have become shorter since: a stored 4 is passed over
    // when count() is 3.
    if (s.current && *s.current < n) return *s.current;
    if (const nlohmann::ordered_json* level = productSetting("defaultQualityLevel");
        level && level->is_number_integer()) {
        const int v = level->get<int>();
        if (v >= 0 && v < n) return v;
    }
    return n - 1;
}

void QualitySettings::setLevel(int index) {
    // Thrown before anything is stored, so a bad index leaves the level and the count unchanged.
    if (index < 0 || index >= count()) throw std::out_of_range("Index was outside the bounds of the array.");
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.current = index;
    // Setting the same level again counts too.
    ++s.switches;
}

int QualitySettings::switchCount() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.switches;
}

}  // namespace platform
