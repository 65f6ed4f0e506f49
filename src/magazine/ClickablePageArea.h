#pragma once
// One clickable area over a magazine spread: darkens while the pointer is over it and reports
// click, over and exit with its metadata. Made by an area manager.

#include <string>

#include "input/MouseEventType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/reflection/Fields.h"

class ClickablePageArea : public platform::Component {
    PLATFORM_COMPONENT(ClickablePageArea)
public:
    platform::Event<const std::string&> OnAreaClick;
    platform::Event<const std::string&> OnAreaOver;
    platform::Event<> OnAreaExit;
    // When false the area ignores the pointer.
    bool CaptureEvents = true;
    // r, g, b, a shown while the pointer is over the area.
    float _overlayColorVector[4] = {0.25f, 0.25f, 0.25f, 0.25f};

    // The overlay's texture, the pixels it takes per world unit, and the sorting layer it draws
    // on: the product must have the texture, at least as large as its largest area, and declare
    // the layer (`magazine --check` says so).
    static constexpr const char* kOverlayTexture = "Draw/rect";
    static constexpr float kOverlayPixelsPerUnit = 100;
    static constexpr const char* kOverlayLayer = "layer5";

    const std::string& Metadata() const { return _metadata; }
    // Places the area over the rectangle (lower-left corner x, y and size, world units) with an
    // overlay sprite cut from the texture "Draw/rect" and a box collider of the same size.
    void InitArea(float x, float y, float width, float height, const std::string& metadata);
    void ShowOverlay(bool show);
    platform::SpriteRenderer* renderer() const { return _areaRenderer.get(); }

    template <class F>
    static void describeFields(F& f) {
        f.purpose("One clickable area over a spread, made by DefaultAreaManager from the areas file.");
        f.field("CaptureEvents", &ClickablePageArea::CaptureEvents);
    }

protected:
    void start() override;

private:
    void handle(MouseEventType type);
    std::string _metadata;
    platform::Ref<platform::SpriteRenderer> _areaRenderer;
};
