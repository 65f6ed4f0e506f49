#pragma once
// The root of an interface: the elements below its object are laid out, drawn and given the
// pointer and the keyboard by the UI system.
//
// A screen canvas (`"renderMode": "ScreenSpaceOverlay"`) covers the screen over every camera's
// picture; its units are the reference resolution's pixels (the product's "referenceResolution"
// unless the canvas names one), scaled so the reference fits the screen. A world canvas
// (`"WorldSpace"`) lies in the scene at its object's transform, one canvas unit to one local unit
// (scale the object to size it), is sorted with the sprites and seen through `worldCamera` (the
// main camera when none).

#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/reflection/Enum.h"

namespace platform::ui {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Renderer {
    PLATFORM_COMPONENT(Canvas)
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Screen canvases draw in this order, lowest first (then in order of creation).
    int canvasOrder = 0;
    // 0 x 0: the product's reference resolution (1920 x 1080 without a product).
    Vec2 referenceResolution{0, 0};
    Ref<Camera> worldCamera;
    // The size of a world canvas in its units.
    Vec2 worldSize{1920, 1080};

    // The canvas's rectangle in its own units, origin at its bottom-left corner. Frame thread only.
    Rect rect() const;
    // Screen pixels per canvas unit (for a world canvas, through its camera). Frame thread only.
    float scaleFactor() const;
    // A canvas point as screen pixels (origin bottom left); frame thread only.
    Vec2 canvasToScreen(Vec2 point) const;
    // A screen point as a canvas point; for a world canvas, through its camera (nothing is
    // returned without one). Frame thread only.
    std::optional<Vec2> screenToCanvas(Vec2 screen) const;
    // A canvas point as a world point (world canvases; screen canvases give the point in screen
    // pixels). Frame thread only.
    Vec3 canvasToWorld(Vec2 point) const;
    // The camera a world canvas is seen through, or null. Frame thread only.
    Camera* eventCamera() const;

    // Every canvas on an active object, screen canvases in drawing order, then world ones.
    // Frame thread only.
    static std::vector<Canvas*> active();
    // The same into a list kept by the caller (cleared first), so a frame allocates nothing.
    static void active(std::vector<Canvas*>& out);

    // A world canvas's box in the world (nothing for a screen canvas). Frame thread only.
    Bounds bounds() const override;
    // Draws a world canvas's elements in the camera's pass (a screen canvas draws through the UI
    // system over every camera). Frame thread only.
    void draw(DrawContext& context) const override;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("An interface canvas: over the screen in pixels of the reference resolution, or in the world.");
        f.field("renderMode", &Canvas::renderMode);
        f.field("canvasOrder", &Canvas::canvasOrder);
        f.field("referenceResolution", &Canvas::referenceResolution);
        f.field("worldCamera", &Canvas::worldCamera);
        f.field("worldSize", &Canvas::worldSize);
        describeRendererFields<F, Canvas>(f);
    }

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    Vec2 reference() const;
    std::uint64_t order_ = 0;
};

}  // namespace platform::ui

template <>
struct platform::EnumNames<platform::ui::RenderMode> {
    static constexpr std::pair<std::string_view, platform::ui::RenderMode> values[] = {
        {"ScreenSpaceOverlay", platform::ui::RenderMode::ScreenSpaceOverlay},
        {"WorldSpace", platform::ui::RenderMode::WorldSpace}};
};
