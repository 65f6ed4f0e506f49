/*
 * Keeps a list of cameras per engine and converts points between world units, viewport fractions
 * and screen pixels. Screen conversions go through the viewport ones, and these rest on the
 * transform's position, orthographicSize and the aspect of the clamped pixelRect. The transform's
 * rotation does not enter the maths.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Screen.h"

namespace platform {

namespace {
// The engine's living cameras, in order of creation.
struct Cameras {
    std::vector<Camera*> all;
};
std::vector<Camera*>& cameras() { return Engine::current().context().get<Cameras>().all; }
}  // namespace

void Camera::onCreate() {
    // A second entry for the same camera would make active() return it twice.
    if (std::find(cameras().begin(), cameras().end(), this) == cameras().end()) cameras().push_back(this);
}

void Camera::onDestroy() { std::erase(cameras(), this); }

std::vector<Camera*> Camera::active() {
    std::vector<Camera*> out;
    for (Camera* c : cameras())
        if (c->alive() && c->enabled() && c->sceneObject().activeInHierarchy()) out.push_back(c);
    // Stable, so cameras of equal depth stay in creation order.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::main() {
    Camera* best = nullptr;
    // The strict comparison keeps the earliest of equal depths, so the result matches the first
    // entry of active() without building a list.
    for (Camera* c : cameras())
        if (c->alive() && c->enabled() && c->sceneObject().activeInHierarchy() && (!best || c->depth < best->depth)) best = c;
    return best;
}

Rect Camera::pixelRect() const {
    // The viewport is clamped to the screen, as a viewport partly off screen shows only its
    // visible part.
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // The far edge is clamped by itself, not the size: x -0.25 with width 1 covers 0 to 0.75,
    // which is 600 of 800 pixels. A viewport wholly off screen ends up with size 0.
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::pixelsPerUnit() const {
    Rect r = pixelRect();
    // A viewport 1080 pixels high with size 5.4 gives 1080 / 10.8 = 100.
    return orthographicSize > 0 ? r.height / (2 * orthographicSize) : 0.0f;
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    Vec3 eye = transform().position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    // Without a size the divisions below would be by zero, so every point lands in the centre.
    if (halfH <= 0) return {0.5f, 0.5f, world.z - eye.z};
    // With size 5 and the eye at y 2, world y 7 gives 5 / 10 + 0.5 = 1, the top edge.
    return {(world.x - eye.x) / (2 * halfW) + 0.5f, (world.y - eye.y) / (2 * halfH) + 0.5f, world.z - eye.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
    Vec3 eye = transform().position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {eye.x + (v.x - 0.5f) * 2 * halfW, eye.y + (v.y - 0.5f) * 2 * halfH, eye.z + v.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Rect r = pixelRect();
    Vec3 v = worldToViewportPoint(world);
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    Rect r = pixelRect();
    // An empty viewport has no fractions to divide into; 0.5 stands for its centre, which maps to
    // the camera's own x and y.
    Vec3 v{r.width > 0 ? (screen.x - r.x) / r.width : 0.5f, r.height > 0 ? (screen.y - r.y) / r.height : 0.5f, screen.z};
    return viewportToWorldPoint(v);
}

Ray Camera::screenPointToRay(Vec3 screen) const { return {screenToWorldPoint({screen.x, screen.y, 0}), {0, 0, 1}}; }

}  // namespace platform
