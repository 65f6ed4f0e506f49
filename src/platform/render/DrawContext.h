#pragma once
// What a renderer draws with. The backends implement it; positions are in world units.

#include <array>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace platform {

class Camera;

// How a quad's picture is changed on its way to the screen: `gray` blends toward the picture's
// grey value, `frost` toward its icy look (pale blue and brighter), each 0 (none) .. 1 (all).
// Both are exact for opaque pixels; the icy look lies over the grey one.
struct QuadLook {
    float gray = 0;
    float frost = 0;
};

// The picture's icy look of one pixel (alpha kept): mostly its grey value, brightened and
// turned pale blue. Any thread.
Rgba frostedPixel(Rgba p);
// Its grey value (alpha kept). Any thread.
Rgba grayPixel(Rgba p);

// Used by renderers while the display draws: frame thread only.
class DrawContext {
public:
    virtual ~DrawContext() = default;
    // A rectangle of a texture (pixels from its top-left corner) onto the quad with the world
    // corners bottom-left, bottom-right, top-right, top-left, tinted by `color`, in `look`.
    virtual void drawQuad(const Texture& texture, const Rect& source, const std::array<Vec3, 4>& corners, Color color,
                          QuadLook look = {}) = 0;
    // Many upright copies of one picture, as a particle system draws them: copy i is centred at
    // (x[i], y[i]), size[i] wide and size[i] × aspect high (world units), tinted by colors[i].
    // The same picture as drawQuad of each copy in turn.
    virtual void drawUprightSprites(const Texture& texture, const Rect& source, float aspect, std::size_t count,
                                    const float* x, const float* y, const float* size, const Color* colors) = 0;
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
