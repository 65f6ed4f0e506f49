/*
 * Sets up one pointer-sensitive rectangle and turns pointer events into the area's own events.
 * InitArea() places the object and gives it a sprite and a collider; start() then subscribes to
 * the mouse events, which handle() passes on with the metadata. The overlay is present all the
 * time and only changes colour, from fully transparent to the overlay colour and back.
 */
#include "magazine/ClickablePageArea.h"

#include <algorithm>
#include <cmath>

#include "input/MouseEventProccessor.h"
#include "input/MouseEventSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Sprite.h"

// Each call adds another renderer and collider to the object, so call it once per object.
void ClickablePageArea::InitArea(float x, float y, float width, float height, const std::string& metadata) {
    _metadata = metadata;
    // The object sits at the rectangle's centre, because sprite and collider are both centred on
    // it: x = -4 with width 2 gives -3.
    transform().setPosition({x + width / 2, y + height / 2, 0});
    std::shared_ptr<const platform::Sprite> sprite;
    if (auto rect = platform::Sprites::load(kOverlayTexture)) {
        const auto& texture = rect->texture();
        // World units become whole pixels: a width of 2.5 at 100 pixels per unit takes 250 pixels
        // of the texture.
        float w = std::round(std::abs(width) * kOverlayPixelsPerUnit),
              h = std::round(std::abs(height) * kOverlayPixelsPerUnit);
        if (w > static_cast<float>(texture->width()) || h > static_cast<float>(texture->height())) {
            platform::Log::warning("The area " + metadata + " is larger than the texture Draw/rect; its overlay is cut to it.");
            w = std::min(w, static_cast<float>(texture->width()));
            h = std::min(h, static_cast<float>(texture->height()));
        }
        // A side that rounds to 0 pixels leaves the area without a sprite, yet it still gets its
        // collider below.
        if (w >= 1 && h >= 1) sprite = platform::Sprite::create(texture, {0, 0, w, h}, {0.5f, 0.5f}, kOverlayPixelsPerUnit);
    } else {
        platform::Log::warning("The texture Draw/rect is missing: the area " + metadata + " has no overlay.");
    }
    auto& renderer = sceneObject().addComponent<platform::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingLayerName = kOverlayLayer;
    renderer.color = platform::Color{0, 0, 0, 0};
    _areaRenderer = &renderer;
    auto& collider = sceneObject().addComponent<platform::BoxCollider2D>();
    collider.size = {std::abs(width), std::abs(height)};
}

void ClickablePageArea::start() {
    auto& events = sceneObject().addComponent<MouseEventSystem>();
    events.MouseEvent.add([this](platform::SceneObject*, MouseEventType type) { handle(type); });
    MouseEventProccessor::Instance().captureMouseMouveEvents = true;
}

void ClickablePageArea::handle(MouseEventType type) {
    // While capture is off an EXIT is dropped as well, so an overlay already showing keeps its
    // colour until ShowOverlay(false) is called.
    if (!CaptureEvents) return;
    switch (type) {
        case MouseEventType::CLICK:
            OnAreaClick.raise(_metadata);
            break;
        case MouseEventType::OVER:
            OnAreaOver.raise(_metadata);
            ShowOverlay(true);
            break;
        case MouseEventType::EXIT:
            OnAreaExit.raise();
            ShowOverlay(false);
            break;
        default:
            break;
    }
}

void ClickablePageArea::ShowOverlay(bool show) {
    // There is no renderer before InitArea() has run.
    if (!_areaRenderer) return;
    _areaRenderer->color = show ? platform::Color{_overlayColorVector[0], _overlayColorVector[1], _overlayColorVector[2],
                                                  _overlayColorVector[3]}
                                : platform::Color{0, 0, 0, 0};
}
