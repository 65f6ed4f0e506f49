#pragma once
// An orthographic camera looking down +z. `orthographicSize` is half the height of the view in
// world units; `rect` is the viewport in fractions of the screen (x, y from the bottom left,
// width, height). Screen coordinates are pixels from the bottom-left corner, y up; the screen
// z of a point is its distance in front of the camera.

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace platform {

struct Ray {
    Vec3 origin;
    Vec3 direction;
    Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

// Every member: frame thread only; main() and active() need a running engine
// (std::logic_error otherwise).
class Camera : public Component {
    PLATFORM_COMPONENT(Camera)
public:
    float orthographicSize = 5.4f;
    Rect rect{0, 0, 1, 1};
    Color backgroundColor = Color::black();
    // Cameras draw in order of depth, lowest first.
    float depth = 0;

    // The camera with the lowest depth among the enabled cameras on active objects, or none.
    // Looked up among the cameras alone, so asking every frame costs nothing per object.
    static Camera* main();
    // The enabled cameras on active objects, in order of depth (then of creation).
    static std::vector<Camera*> active();

    // The viewport in screen pixels.
    Rect pixelRect() const;
    // Width over height of the viewport; 1 for an empty one.
    float aspect() const;
    // The world point in screen pixels; z is its distance in front of the camera.
    Vec3 worldToScreenPoint(Vec3 world) const;
    // The world point under the screen point, `screen.z` in front of the camera.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    // The world point in viewport fractions (0..1 inside the viewport).
    Vec3 worldToViewportPoint(Vec3 world) const;
    // The world point at the viewport fractions, `viewport.z` in front of the camera.
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    // From the screen point on the camera's plane, straight ahead.
    Ray screenPointToRay(Vec3 screen) const;
    // World units per screen pixel is 1 / this.
    // 0 for a camera without a size.
    float pixelsPerUnit() const;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("The scene's camera: a scene without one draws nothing.");
        f.field("orthographicSize", &Camera::orthographicSize)
            .note("world units from the middle of the view to its top");
        f.field("rect", &Camera::rect)
            .note("the part of the screen it draws into, 0..1 from the bottom left");
        f.field("backgroundColor", &Camera::backgroundColor);
        f.field("depth", &Camera::depth)
            .note("cameras draw in increasing depth");
    }

protected:
    void onCreate() override;
    void onDestroy() override;
};

}  // namespace platform
