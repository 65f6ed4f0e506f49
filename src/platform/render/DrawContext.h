#pragma once
// What a renderer draws with. The backends implement it; positions are in world units.

#include <array>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace platform {

class Camera;

// Used by renderers while the display draws: frame thread only.
class DrawContext {
public:
    virtual ~DrawContext() = default;
    // A rectangle of a texture (pixels from its top-left corner) onto the quad with the world
    // corners bottom-left, bottom-right, top-right, top-left; `gray` blends toward the
    // picture's grey value (0 colour .. 1 grey).
    virtual void drawQuad(const Texture& texture, const Rect& source, const std::array<Vec3, 4>& corners, Color color,
                          float gray = 0) = 0;
    // Filled triangles, three world points each.
    virtual void drawTriangles(const std::vector<Vec3>& vertices, Color color) = 0;
    // The camera being drawn through.
    virtual const Camera& camera() const = 0;
    // Screen pixels per world unit through the camera.
    virtual float pixelsPerUnit() const = 0;
};

// An engine system that draws over every camera's picture, in screen pixels (origin bottom left,
// one world unit of the context to the pixel): the interface's screen canvases. The display
// calls it at the end of each frame it draws; the context has no camera then.
class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;
    virtual void drawOverlay(DrawContext& context) = 0;
};

}  // namespace platform
