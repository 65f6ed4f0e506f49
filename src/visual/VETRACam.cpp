/*
 * Registers itself as the shared instance at creation, then fits the camera's viewport once and
 * again on each screen resize until it is destroyed. Both paths end in the sized updateAspect,
 * which does the arithmetic.
 */
#include "visual/VETRACam.h"

#include "platform/core/EngineOwned.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"

namespace {
platform::Ref<VETRACam>& instance() { return platform::EngineOwned<platform::Ref<VETRACam>, VETRACam>{}.get(); }
}  // namespace

VETRACam* VETRACam::Instance() {
    return instance().get();
}

platform::Vec3 VETRACam::mousePosition() const {
    platform::Vec3 p = platform::Input::mousePosition();
    return {p.x, p.y, 0};
}

void VETRACam::onCreate() {
    // Must come before updateAspect, which returns without a camera.
    attachedCamera_ = sceneObject().getComponent<platform::Camera>();
    instance() = this;
    updateAspect();
    // A window can be resized at any time; the picture keeps its bars.
    resizeToken_ = platform::Screen::resized().add([this](int w, int h) { updateAspect(w, h); });
}

void VETRACam::onDestroy() {
    // The handler captures this, so it must not outlive the component; token 0 means nothing is
    // subscribed.
    if (resizeToken_) platform::Screen::resized().remove(resizeToken_);
    resizeToken_ = 0;
}

void VETRACam::updateAspect() { updateAspect(platform::Screen::width(), platform::Screen::height()); }

void VETRACam::updateAspect(int sWidth, int sHeight) {
    platform::Camera* camera = attachedCamera_.get();
    if (!camera || sWidth <= 0 || sHeight <= 0 || targetaspect <= 0) return;
    const float windowAspect = static_cast<float>(sWidth) / static_cast<float>(sHeight);
    const float a = windowAspect / targetaspect;
    if (a < 1.0f) {
        // A 1024x768 screen gives a = 1.333 / 1.778 = 0.75: full width, height 0.75, and a bar of
        // 0.125 above and below.
        camera->rect = {0, (1.0f - a) / 2.0f, 1, a};
    } else {
        // A 2560x1080 screen gives a = 1.333, so w = 0.75 with a bar of 0.125 on each side.
        const float w = 1.0f / a;
        camera->rect = {(1.0f - w) / 2.0f, 0, w, 1};
    }
}
