#pragma once
// The base of everything that draws: sprites, lines, text. Renderers draw by sorting layer
// (in the product's order), then by sorting order, then farther (greater z) first, then in
// order of creation.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"
#include "platform/render/SortingLayers.h"

namespace platform {

class DrawContext;

struct Bounds {
    Vec3 center;
    Vec3 size;
    Vec3 min() const { return center - size * 0.5f; }
    Vec3 max() const { return center + size * 0.5f; }
    bool contains(Vec3 p) const {
        Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
};

// Every member: frame thread only.
class Renderer : public Component {
public:
    ~Renderer() override;

    SortingLayerField sortingLayerName;
    int sortingOrder = 0;

    // Drawn this frame: enabled, on an active object.
    bool isVisible() const;
    // The world-space box around what it draws.
    virtual Bounds bounds() const = 0;
    // Draws itself through the context (the display calls it in draw order).
    virtual void draw(DrawContext& context) const = 0;

    // Every created renderer, in order of creation. Frame thread only.
    static const std::vector<Renderer*>& all();
    // The visible renderers in draw order. Frame thread only.
    // Kept between frames: sorted again only when a renderer comes or goes, or its layer, order
    // or depth puts it out of place. Valid until the next call.
    static const std::vector<Renderer*>& inDrawOrder();
    // Orders renderers of equal layer, order and depth: 1, 2, ... in order of creation.
    std::uint64_t creationIndex() const { return creationIndex_; }
    // Grows whenever a renderer is created or goes away: a system that keeps what it found out
    // about renderers (the pointer's hit test) checks its notes against it. Frame thread only.
    static std::uint64_t registryVersion();

    // A number worked out from the sorting layer's name by `derive` and kept until the name
    // changes, so a hot path does not parse the name each time. An exception from `derive`
    // leaves nothing kept and reaches the caller. Frame thread only.
    template <class Derive>
    long long layerNameKey(Derive&& derive) const {
        if (!layerKeyValid_ || layerKeyChanges_ != sortingLayerName.changes()) {
            layerKeyValid_ = false;
            layerKey_ = derive(sortingLayerName.str());
            layerKeyChanges_ = sortingLayerName.changes();
            layerKeyValid_ = true;
        }
        return layerKey_;
    }

    template <class F, class R>
    static void describeRendererFields(F& f) {
        f.template setter<SortingLayerName>("sortingLayer", [](R& r, SortingLayerName n) { r.sortingLayerName = n.name; })
            .note("one of product.json's sortingLayers; later layers draw over earlier ones");
        f.field("sortingOrder", &R::sortingOrder).note("within its layer, higher draws over lower");
    }

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    friend struct RendererSlots;
    void unregister();
    std::uint64_t creationIndex_ = 0;
    std::size_t slot_ = 0;  // where it stands in the registry's list while registered
    bool registered_ = false;
    // The draw rank of the sorting layer, as found for the name's drawLayerChanges_-th value in
    // the layer list of generation drawLayerGeneration_ (the draw order's own note, kept like
    // layerNameKey's).
    mutable std::uint64_t drawLayerGeneration_ = 0;
    mutable std::uint32_t drawLayerChanges_ = 0;
    mutable int drawLayer_ = 0;
    mutable std::uint32_t layerKeyChanges_ = 0;
    mutable bool layerKeyValid_ = false;
    mutable long long layerKey_ = 0;
};

}  // namespace platform
