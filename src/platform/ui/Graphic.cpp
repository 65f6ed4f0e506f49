/*
 * Paints rectangles given in canvas units by passing their corners through Canvas::canvasToWorld
 * to the DrawContext, and marks a Graphic as in or out of the layout as it is created and
 * destroyed.
 */
#include "platform/ui/Graphic.h"

#include "platform/render/DrawContext.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutChanges.h"

namespace platform::ui {

UiPainter::UiPainter(DrawContext& context, const Canvas& canvas)
    : context_(context), canvas_(canvas), scale_(canvas.scaleFactor()) {}

void UiPainter::image(const Texture& texture, const Rect& source, const Rect& a, Color color) {
    if (a.width <= 0 || a.height <= 0 || color.a <= 0) return;
    context_.drawQuad(texture, source,
                      {canvas_.canvasToWorld({a.x, a.y}), canvas_.canvasToWorld({a.x + a.width, a.y}),
                       canvas_.canvasToWorld({a.x + a.width, a.y + a.height}), canvas_.canvasToWorld({a.x, a.y + a.height})},
                      color);
}

void UiPainter::fill(const Rect& a, Color color) {
    if (a.width <= 0 || a.height <= 0 || color.a <= 0) return;
    Vec3 p0 = canvas_.canvasToWorld({a.x, a.y}), p1 = canvas_.canvasToWorld({a.x + a.width, a.y});
    Vec3 p2 = canvas_.canvasToWorld({a.x + a.width, a.y + a.height}), p3 = canvas_.canvasToWorld({a.x, a.y + a.height});
    // The two triangles share the diagonal from p0, bottom left, to p2, top right.
    context_.drawTriangles({p0, p1, p2, p0, p2, p3}, color);
}

// The side strips fit between the full-width bottom and top ones, so a translucent colour is not
// blended twice at the corners. For a 100 x 50 rectangle with w 2 they are 46 high.
void UiPainter::outline(const Rect& a, float w, Color color) {
    fill({a.x, a.y, a.width, w}, color);
    fill({a.x, a.y + a.height - w, a.width, w}, color);
    fill({a.x, a.y + w, w, a.height - 2 * w}, color);
    fill({a.x + a.width - w, a.y + w, w, a.height - 2 * w}, color);
}

Color Graphic::drawColor() const { return color * tint_; }

void Graphic::onCreate() {
    inLayout_ = true;
    LayoutChanges::raise();
}

void Graphic::onDestroy() {
    inLayout_ = false;
    LayoutChanges::raise();
}

}  // namespace platform::ui
