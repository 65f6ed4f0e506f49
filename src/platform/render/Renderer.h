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

class Renderer : public Component {
public:
    ~Renderer() override;

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Drawn this frame: enabled, on an active object.
    bool isVisible() const;
    // The world-space box around what it draws.
    virtual Bounds bounds() const = 0;
    virtual void draw(DrawContext& context) const = 0;

    // Every created renderer, in order of creation.
    static const std::vector<Renderer*>& all();
    // The visible renderers in draw order.
    static std::vector<Renderer*> inDrawOrder();
    std::uint64_t creationIndex() const { return creationIndex_; }

    template <class F, class R>
    static void describeRendererFields(F& f) {
        f.template setter<SortingLayerName>("sortingLayer", [](R& r, SortingLayerName n) { r.sortingLayerName = n.name; });
        f.field("sortingOrder", &R::sortingOrder);
    }

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    void unregister();
    std::uint64_t creationIndex_ = 0;
    bool registered_ = false;
};

}  // namespace platform
