#pragma once
// What an interface element shows: the base of images and texts. A graphic fills its object's
// rectangle (RectTransform) and, while `raycastTarget` is on, catches the pointer there.

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace platform {
class DrawContext;
class Texture;
}  // namespace platform

namespace platform::ui {

class Canvas;

// Draws into one canvas: rectangles in canvas units become quads on the screen or in the world.
class UiPainter {
public:
    UiPainter(DrawContext& context, const Canvas& canvas);
    // Screen pixels per canvas unit.
    float scale() const { return scale_; }
    // A rectangle of a texture (pixels from its top-left corner) stretched over `area`.
    void image(const Texture& texture, const Rect& source, const Rect& area, Color color);
    // A plain filled rectangle.
    void fill(const Rect& area, Color color);
    // The outline of `area`, `width` canvas units thick, drawn inside it.
    void outline(const Rect& area, float width, Color color);

private:
    DrawContext& context_;
    const Canvas& canvas_;
    float scale_ = 1;
};

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // The colour it is drawn with: `color` times the tint its control gives it. Frame thread only.
    Color drawColor() const;
    // Set by the control that uses this graphic (normal, highlighted, pressed, disabled look).
    void setTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }

    // Draws the graphic over `area` (canvas units). Frame thread only.
    virtual void paint(UiPainter& painter, const Rect& area) const = 0;

    template <class F, class G>
    static void describeGraphicFields(F& f) {
        f.field("color", &G::color);
        f.field("raycastTarget", &G::raycastTarget);
    }

private:
    Color tint_ = Color::white();
};

}  // namespace platform::ui
