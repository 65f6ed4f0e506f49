#include "platform/render/Renderer.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace platform {

namespace {
// Renderers in order of creation. One that goes away leaves a hole (O(1)); the holes are
// closed, keeping the order, once per drawn frame or when they are half the list.
struct Registry {
    std::vector<Renderer*> renderers;
    std::size_t holes = 0;
    std::uint64_t next = 1;
    std::uint64_t version = 1;
    std::vector<std::string> warnedLayers;
    // The layer list the last frame drew with, and its generation: renderers keep their layer's
    // rank while both their layer's name and the list stay the same.
    std::vector<std::string> layers;
    std::uint64_t layersGeneration = 0;
};
// The engine's renderers: made with the first renderer, gone with the engine.
Registry& registry() { return Engine::current().context().get<Registry>(); }
}  // namespace

// Closes the registry's holes keeping the order, and tells each renderer its new place.
struct RendererSlots {
    static void closeHoles(Registry& r) {
        if (r.holes == 0) return;
        std::size_t out = 0;
        for (Renderer* renderer : r.renderers)
            if (renderer) {
                renderer->slot_ = out;
                r.renderers[out++] = renderer;
            }
        r.renderers.resize(out);
        r.holes = 0;
    }
};

Renderer::~Renderer() {
    unregister();
    // Memory going away: whatever a system noted about this renderer is stale now.
    if (Engine::exists()) ++registry().version;
}

void Renderer::onCreate() {
    if (registered_) return;
    Registry& r = registry();
    registered_ = true;
    creationIndex_ = r.next++;
    slot_ = r.renderers.size();
    r.renderers.push_back(this);
    ++r.version;
}

void Renderer::onDestroy() { unregister(); }

void Renderer::unregister() {
    if (!registered_) return;
    registered_ = false;
    if (!Engine::exists()) return;  // the engine and its list are gone already
    Registry& r = registry();
    r.renderers[slot_] = nullptr;
    ++r.holes;
    ++r.version;
    if (r.holes > 64 && r.holes * 2 > r.renderers.size()) RendererSlots::closeHoles(r);
}

std::uint64_t Renderer::registryVersion() { return registry().version; }

bool Renderer::isVisible() const { return alive() && enabled() && sceneObject().activeInHierarchy(); }

const std::vector<Renderer*>& Renderer::all() {
    RendererSlots::closeHoles(registry());
    return registry().renderers;
}

std::vector<Renderer*> Renderer::inDrawOrder() {
    Registry& reg = registry();
    auto layers = SortingLayers::names();
    if (reg.layersGeneration == 0 || layers != reg.layers) {
        reg.layers = layers;
        ++reg.layersGeneration;
    }
    const std::uint64_t generation = reg.layersGeneration;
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
    RendererSlots::closeHoles(registry());
    std::vector<Keyed> keyed;
    keyed.reserve(registry().renderers.size());
    for (Renderer* r : registry().renderers) {
        if (!r->isVisible()) continue;
        if (r->drawLayerGeneration_ != generation || r->drawLayerName_ != r->sortingLayerName) {
            int layer = defaultRank;
            if (auto it = rank.find(r->sortingLayerName); it != rank.end()) {
                layer = it->second;
            } else {
                auto& warned = reg.warnedLayers;
                if (std::find(warned.begin(), warned.end(), r->sortingLayerName) == warned.end()) {
                    warned.push_back(r->sortingLayerName);
                    Log::warning("Sorting layer \"" + r->sortingLayerName + "\" does not exist; drawn on \"Default\".");
                }
            }
            r->drawLayer_ = layer;
            r->drawLayerName_ = r->sortingLayerName;
            r->drawLayerGeneration_ = generation;
        }
        const int layer = r->drawLayer_;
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
