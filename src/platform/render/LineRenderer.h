#pragma once
// Draws a polyline of a given width and colour through world (or, unless useWorldSpace, local)
// points; `loop` closes it.

#include <vector>

#include "platform/render/Color.h"
#include "platform/render/Renderer.h"

namespace platform {

class LineRenderer : public Renderer {
    PLATFORM_COMPONENT(LineRenderer)
public:
    std::vector<Vec3> positions;
    float width = 0.1f;
    Color color = Color::white();
    bool loop = false;
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositions(std::vector<Vec3> points) { positions = std::move(points); }
    std::vector<Vec3> worldPositions() const;

    Bounds bounds() const override;
    void draw(DrawContext& context) const override;

    template <class F>
    static void describeFields(F& f) {
        f.field("positions", &LineRenderer::positions);
        f.field("width", &LineRenderer::width);
        f.field("color", &LineRenderer::color);
        f.field("loop", &LineRenderer::loop);
        f.field("useWorldSpace", &LineRenderer::useWorldSpace);
        describeRendererFields<F, LineRenderer>(f);
    }
};

}  // namespace platform
