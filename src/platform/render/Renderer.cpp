#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace platform {

namespace {
// What the draw order compares, noted for each renderer at the frame that drew it.
struct Keyed {
    int layer;
    int order;
    float z;
    std::uint64_t index;
    Renderer* renderer;
};

// Renderers in order of creation. One that goes away leaves a hole (O(1)); the holes are
// closed, keeping the order, once per drawn frame or when they are half the list.
struct Registry {
    std::vector<Renderer*> renderers;
    std::size_t holes = 0;
    std::uint64_t next = 1;
    std::uint64_t version = 1;
    std::vector<std::string> warnedLayers;
    // Every registered renderer in the last frame's draw order (an invisible one where it last
    // stood), remade from the list above only when a renderer comes or goes.
    std::vector<Keyed> order;
    bool orderStale = true;
    std::vector<Renderer*> visible;  // the last frame's answer
};
// The engine's renderers: made with the first renderer, gone with the engine.
Registry& registry() { return Engine::current().context().get<Registry>(); }

bool before(const Keyed& a, const Keyed& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.index < b.index;
}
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
    r.orderStale = true;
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
    r.orderStale = true;
    if (r.holes > 64 && r.holes * 2 > r.renderers.size()) RendererSlots::closeHoles(r);
}

std::uint64_t Renderer::registryVersion() { return registry().version; }

bool Renderer::isVisible() const { return alive() && enabled() && sceneObject().activeInHierarchy(); }

const std::vector<Renderer*>& Renderer::all() {
    RendererSlots::closeHoles(registry());
    return registry().renderers;
}

const std::vector<Renderer*>& Renderer::inDrawOrder() {
    Registry& reg = registry();
    const std::vector<std::string>& layers = SortingLayers::current();
    const std::uint64_t generation = SortingLayers::generation();
    RendererSlots::closeHoles(reg);
    if (reg.orderStale) {
        reg.order.clear();
        reg.order.reserve(reg.renderers.size());
        for (Renderer* r : reg.renderers) reg.order.push_back({0, 0, 0, r->creationIndex_, r});
        reg.orderStale = false;
    }
    // The visible renderers' keys, read afresh in the kept order: nothing is sorted while they
    // stay in order.
    bool sorted = true;
    const Keyed* last = nullptr;
    reg.visible.clear();
    for (Keyed& k : reg.order) {
        Renderer* r = k.renderer;
        if (!r->isVisible()) continue;
        if (r->drawLayerGeneration_ != generation || r->drawLayerChanges_ != r->sortingLayerName.changes()) {
            auto at = std::find(layers.begin(), layers.end(), r->sortingLayerName.str());
            if (at == layers.end()) {
                at = std::find(layers.begin(), layers.end(), "Default");
                auto& warned = reg.warnedLayers;
                if (std::find(warned.begin(), warned.end(), r->sortingLayerName.str()) == warned.end()) {
                    warned.push_back(r->sortingLayerName.str());
                    Log::warning("Sorting layer \"" + r->sortingLayerName.str() + "\" does not exist; drawn on \"Default\".");
                }
            }
            r->drawLayer_ = static_cast<int>(at - layers.begin());
            r->drawLayerChanges_ = r->sortingLayerName.changes();
            r->drawLayerGeneration_ = generation;
        }
        k.layer = r->drawLayer_;
        k.order = r->sortingOrder;
        k.z = r->transform().position().z;
        if (last && before(k, *last)) sorted = false;
        last = &k;
        reg.visible.push_back(r);
    }
    if (!sorted) {
        // Invisible renderers take part with the keys they last had: they are not drawn, and
        // their keys are read again before they are.
        std::sort(reg.order.begin(), reg.order.end(), before);
        reg.visible.clear();
        for (const Keyed& k : reg.order)
            if (k.renderer->isVisible()) reg.visible.push_back(k.renderer);
    }
    return reg.visible;
}

}  // namespace platform
