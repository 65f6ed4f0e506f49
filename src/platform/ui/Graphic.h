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
    // Screen pixels per canvas unit. Frame thread only.
    float scale() const { return scale_; }
    // Draws a rectangle of a texture (pixels from its top-left corner) stretched over `area`;
    // nothing for an empty area or a clear colour. Frame thread only.
    void image(const Texture& texture, const Rect& source, const Rect& area, Color color);
    // Fills a rectangle with a colour; nothing for an empty area. Frame thread only.
    void fill(const Rect& area, Color color);
    // Draws the outline of `area`, `width` canvas units thick, inside it. Frame thread only.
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
    // Sets the tint the control that uses this graphic gives it (normal, highlighted, pressed,
    // disabled look). Frame thread only.
    void setTint(Color tint) { tint_ = tint; }
    // The tint last set (white when none). Frame thread only.
    Color tint() const { return tint_; }

    // Draws the graphic over `area` (canvas units). Frame thread only.
    virtual void paint(UiPainter& painter, const Rect& area) const = 0;

    // From its creation callback to its destroy callback: while the interface's kept layout may
    // list it (its coming and going tell the layout to look again). Frame thread only.
    bool inLayout() const { return inLayout_; }

    template <class F, class G>
    static void describeGraphicFields(F& f) {
        f.field("color", &G::color);
        f.field("raycastTarget", &G::raycastTarget);
    }

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    Color tint_ = Color::white();
    bool inLayout_ = false;
};

}  // namespace platform::ui
