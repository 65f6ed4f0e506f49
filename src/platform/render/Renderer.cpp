#include "platform/render/Renderer.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace platform {

namespace {
struct Registry {
    std::vector<Renderer*> renderers;
    std::uint64_t next = 1;
    std::vector<std::string> warnedLayers;
};
Registry& registry() {
    static Registry r;
    return r;
}
const bool resetRegistered = (registerStaticReset([] {
                                  registry().next = 1;
                                  registry().warnedLayers.clear();
                              }),
                              true);
}  // namespace

Renderer::~Renderer() { unregister(); }

void Renderer::onCreate() {
    (void)resetRegistered;
    if (registered_) return;
    registered_ = true;
    creationIndex_ = registry().next++;
    registry().renderers.push_back(this);
}

void Renderer::onDestroy() { unregister(); }

void Renderer::unregister() {
    if (!registered_) return;
    registered_ = false;
    auto& list = registry().renderers;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool Renderer::isVisible() const { return alive() && enabled() && sceneObject().activeInHierarchy(); }

const std::vector<Renderer*>& Renderer::all() { return registry().renderers; }

std::vector<Renderer*> Renderer::inDrawOrder() {
    auto layers = SortingLayers::names();
    std::unordered_map<std::string, int> rank;
    for (std::size_t i = 0; i < layers.size(); ++i) rank.emplace(layers[i], static_cast<int>(i));
    const int defaultRank = rank["Default"];
    struct Keyed {
        int layer;
        int order;
        float z;
        std::uint64_t index;
        Renderer* renderer;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(registry().renderers.size());
    for (Renderer* r : registry().renderers) {
        if (!r->isVisible()) continue;
        int layer = defaultRank;
        if (auto it = rank.find(r->sortingLayerName); it != rank.end()) {
            layer = it->second;
        } else {
            auto& warned = registry().warnedLayers;
            if (std::find(warned.begin(), warned.end(), r->sortingLayerName) == warned.end()) {
                warned.push_back(r->sortingLayerName);
                Log::warning("Sorting layer \"" + r->sortingLayerName + "\" does not exist; drawn on \"Default\".");
            }
        }
        keyed.push_back({layer, r->sortingOrder, r->transform().position().z, r->creationIndex_, r});
    }
    auto before = [](const Keyed& a, const Keyed& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.index < b.index;
    };
    // From one frame to the next the order rarely changes; checking is cheaper than sorting.
    if (!std::is_sorted(keyed.begin(), keyed.end(), before)) std::sort(keyed.begin(), keyed.end(), before);
    std::vector<Renderer*> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) out.push_back(k.renderer);
    return out;
}

}  // namespace platform
