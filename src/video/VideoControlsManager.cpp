/*
 * Watches the pointer each frame and tells the control elements to slide in or out when activity
 * starts or has been absent for inputDelay. start() counts as activity, so the quiet time runs
 * from there.
 */
#include "video/VideoControlsManager.h"

#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "visual/VETRACam.h"

namespace {

platform::Vec3 pointer() {
    if (auto* cam = VETRACam::Instance()) return cam->mousePosition();
    return platform::Input::mousePosition();
}

}  // namespace

void VideoControlsManager::start() {
    lastInput = static_cast<float>(platform::Time::get().time());
    lastMousePosition = pointer();
}

void VideoControlsManager::update() {
    const float now = static_cast<float>(platform::Time::get().time());
    const platform::Vec3 at = pointer();
    const bool held =
        platform::Input::getMouseButton(0) || platform::Input::getMouseButton(1) || platform::Input::getMouseButton(2);
    if (at.x != lastMousePosition.x || at.y != lastMousePosition.y || at.z != lastMousePosition.z || held) {
        lastInput = now;
        lastMousePosition = at;
    }
    // With lastInput 10 and inputDelay 3, the controls stay through second 13.
    const bool visible = now <= lastInput + inputDelay;
    for (auto& ref : elements) {
        VideoControlElement* e = ref.get();
        if (!e) continue;
        // Comparing with showing starts a slide on a change alone; otherwise every frame would
        // restart it.
        if (visible && !e->showing) e->Show(moveSpeed);
        else if (!visible && e->showing) e->Hide(moveSpeed);
    }
}
