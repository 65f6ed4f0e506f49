/*
 * Keeps the list of live canvases and converts points between canvas units, screen pixels and
 * world space. A canvas joins the list in onCreate and leaves it in onDestroy, and active()
 * filters and sorts that list. Overlay conversions use scaleFactor(), which fits reference() to
 * the screen, while world ones go through the transform and, for screen points, eventCamera().
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/device/Screen.h"
#include "platform/resources/LoadedProduct.h"
#include "platform/ui/LayoutChanges.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

namespace {

// The canvases of the running engine, in order of creation.
struct Canvases {
    std::vector<Canvas*> all;
    std::uint64_t next = 0;
};

Canvases& canvases() { return currentContext().get<Canvases>(); }

}  // namespace

void Canvas::onCreate() {
    Renderer::onCreate();
    auto& list = canvases();
    // Numbers start at 1 and are not reused after a canvas is destroyed, so order_ settles ties in
    // active() by age.
    order_ = ++list.next;
    list.all.push_back(this);
    LayoutChanges::raise();
    UiSystem::get();
}

void Canvas::onDestroy() {
    // The canvas must leave the list here, as the list holds raw pointers that active()
    // dereferences.
    std::erase(canvases().all, this);
    LayoutChanges::raise();
    Renderer::onDestroy();
}

std::vector<Canvas*> Canvas::active() {
    std::vector<Canvas*> out;
    active(out);
    return out;
}

void Canvas::active(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : canvases().all)
        if (c->isVisible()) out.push_back(c);
    // canvasOrder counts only between canvases of the same mode: an overlay canvas with order 9
    // still comes before a world canvas with order 0.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->renderMode != b->renderMode) return a->renderMode == RenderMode::ScreenSpaceOverlay;
        if (a->canvasOrder != b->canvasOrder) return a->canvasOrder < b->canvasOrder;
        return a->order_ < b->order_;
    });
}

Vec2 Canvas::reference() const {
    if (referenceResolution.x > 0 && referenceResolution.y > 0) return referenceResolution;
    Vec2 r{1920, 1080};
    if (Engine::exists())
        if (auto& product = Engine::current().context().get<LoadedProduct>().product) {
            const auto& settings = product->settings();
            auto it = settings.find("referenceResolution");
            // Anything but an array of two numbers leaves 1920 x 1080 in place.
            if (it != settings.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
                r = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        }
    return r;
}

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) {
        Camera* cam = eventCamera();
        // Only the y scale counts: 100 pixels per unit at a y scale of 0.01 gives 1, and fabs
        // keeps the factor of a mirrored canvas positive.
        return cam ? cam->pixelsPerUnit() * std::fabs(transform().lossyScale().y) : 1.0f;
    }
    const Vec2 ref = reference();
    const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    // Falls back to 1 because rect() and screenToCanvas() divide by the result, and a screen of
    // zero size would otherwise give 0.
    if (ref.x <= 0 || ref.y <= 0 || sw <= 0 || sh <= 0) return 1;
    // The whole reference fits the screen; a screen of other proportions gives more room across
    // or up, which stretched elements take.
    return std::min(sw / ref.x, sh / ref.y);
}

Rect Canvas::rect() const {
    if (renderMode == RenderMode::WorldSpace) return {0, 0, worldSize.x, worldSize.y};
    // With a 1920 x 1080 reference on a 960 x 1080 screen, the scale is min(0.5, 1) = 0.5 and the
    // rectangle 1920 x 2160.
    const float s = scaleFactor();
    return {0, 0, static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

Camera* Canvas::eventCamera() const {
    if (Camera* c = worldCamera.get()) return c;
    return Camera::main();
}

Vec3 Canvas::canvasToWorld(Vec2 p) const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) {
        const float s = scaleFactor();
        return {p.x * s, p.y * s, 0};
    }
    // The canvas is centred on its object.
    return transform().transformPoint({p.x - worldSize.x * 0.5f, p.y - worldSize.y * 0.5f, 0});
}

Vec2 Canvas::canvasToScreen(Vec2 p) const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) {
        const float s = scaleFactor();
        return {p.x * s, p.y * s};
    }
    Camera* cam = eventCamera();
    if (!cam) return {};
    Vec3 s = cam->worldToScreenPoint(canvasToWorld(p));
    return {s.x, s.y};
}

std::optional<Vec2> Canvas::screenToCanvas(Vec2 screen) const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) {
        const float s = scaleFactor();
        return Vec2{screen.x / s, screen.y / s};
    }
    Camera* cam = eventCamera();
    if (!cam) return std::nullopt;
    Vec3 world = cam->screenToWorldPoint({screen.x, screen.y, 0});
    // Swaps the camera's depth for that of the canvas's object before the inverse transform; x and
    // y stay as the camera gave them.
    world.z = transform().position().z;
    Vec3 local = transform().inverseTransformPoint(world);
    return Vec2{local.x + worldSize.x * 0.5f, local.y + worldSize.y * 0.5f};
}

Bounds Canvas::bounds() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return {};
    Vec3 s = transform().lossyScale();
    return {transform().position(), {std::fabs(worldSize.x * s.x), std::fabs(worldSize.y * s.y), 0}};
}

void Canvas::draw(DrawContext& context) const {
    // Screen canvases are drawn over the cameras' pictures by the UI system.
    if (renderMode != RenderMode::WorldSpace) return;
    UiSystem::get().drawCanvas(context, *this);
}

}  // namespace platform::ui
