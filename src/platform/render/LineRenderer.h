#pragma once
// Draws a polyline of a given width and colour through world (or, unless useWorldSpace, local)
// points; `loop` closes it.

#include <vector>

#include "platform/render/Color.h"
#include "platform/render/Renderer.h"

namespace platform {

// Every member: frame thread only.
class LineRenderer : public Renderer {
    PLATFORM_COMPONENT(LineRenderer)
public:
    std::vector<Vec3> positions;
    float width = 0.1f;
    Color color = Color::white();
    bool loop = false;
    bool useWorldSpace = true;

    // The number of points.
    int positionCount() const { return static_cast<int>(positions.size()); }
    // Replaces the points.
    void setPositions(std::vector<Vec3> points) { positions = std::move(points); }
    // The points in world space (local points go through the transform).
    std::vector<Vec3> worldPositions() const;

    // The world box around the line, its width included.
    Bounds bounds() const override;
    // Draws the line as triangles; nothing with fewer than two points.
    void draw(DrawContext& context) const override;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Draws a polyline of a given width and colour.");
        f.field("positions", &LineRenderer::positions);
        f.field("width", &LineRenderer::width);
        f.field("color", &LineRenderer::color);
        f.field("loop", &LineRenderer::loop);
        f.field("useWorldSpace", &LineRenderer::useWorldSpace);
        describeRendererFields<F, LineRenderer>(f);
    }
};

}  // namespace platform
