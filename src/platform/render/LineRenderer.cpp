/*
 * Turns a list of points into a band of triangles, two for each segment that has a length in x and
 * y. Both the box and the drawing start from the same world-space points, so they follow the
 * transform alike. The width lies in the xy plane.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/DrawContext.h"

namespace platform {

std::vector<Vec3> LineRenderer::worldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vec3> out;
    out.reserve(positions.size());
    for (auto& p : positions) out.push_back(transform().transformPoint(p));
    return out;
}

Bounds LineRenderer::bounds() const {
    auto points = worldPositions();
    if (points.empty()) return {transform().position(), {}};
    Vec3 lo = points[0], hi = points[0];
    for (auto& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // Half the width on every side: points (0, 0) and (4, 0) with width 1 give a 5 x 1 box around
    // (2, 0).
    Vec3 pad{width * 0.5f, width * 0.5f, 0};
    return {(lo + hi) * 0.5f, hi - lo + pad * 2};
}

void LineRenderer::draw(DrawContext& context) const {
    auto points = worldPositions();
    if (points.size() < 2 || width <= 0 || color.a <= 0) return;
    // Two points are left open, as closing them would only retrace the segment.
    if (loop && points.size() > 2) points.push_back(points.front());
    std::vector<Vec3> triangles;
    const float half = width * 0.5f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        Vec3 a = points[i], b = points[i + 1];
        float dx = b.x - a.x, dy = b.y - a.y;
        float len = std::sqrt(dx * dx + dy * dy);
        // Repeated points have no direction, and dividing by their length would fail.
        if (len == 0) continue;
        // Each segment runs on by half the width at both ends, so corners close.
        float ux = dx / len * half, uy = dy / len * half;
        Vec3 n{-uy, ux, 0};
        Vec3 a0 = a - Vec3{ux, uy, 0}, b0 = b + Vec3{ux, uy, 0};
        Vec3 p0 = a0 - n, p1 = b0 - n, p2 = b0 + n, p3 = a0 + n;
        triangles.insert(triangles.end(), {p0, p1, p2, p0, p2, p3});
    }
    context.drawTriangles(triangles, color);
}

}  // namespace platform
