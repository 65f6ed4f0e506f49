/*
 * Each update picks at most one target, a touch that began or moved or else the mouse, converts it
 * to world space and hands it to LookAtCoord, which sets the rotation. The sleeping_ flag is
 * checked there, so it also blocks callers that pass their own target.
 */
#include "toolkit/LookAtMouse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

using platform::Input;

void LookAtMouse::update() {
    if (!AutoLook) return;
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return;
    for (const platform::Touch& t : Input::touches()) {
        if (t.phase != platform::TouchPhase::Began && t.phase != platform::TouchPhase::Moved) continue;
        platform::Vec3 world = camera->screenToWorldPoint({t.position.x, t.position.y, 0});
        world.z = 0;
        LookAtCoord(world);
        return;
    }
    // A mouse has no touches: its moves and presses stand for them.
    if (Input::touchCount() > 0) return;
    const platform::Vec3 mouse = Input::mousePosition();
    const bool moved = mouse.x != lastMouse_.x || mouse.y != lastMouse_.y;
    // lastMouse_ starts at x = -1, so a negative stored x counts as no earlier reading: that frame
    // only records the position and does not turn the object.
    const bool first = lastMouse_.x < 0;
    lastMouse_ = mouse;
    if (first || (!moved && !Input::getMouseButtonDown(0))) return;
    platform::Vec3 world = camera->screenToWorldPoint(mouse);
    world.z = 0;
    LookAtCoord(world);
}

void LookAtMouse::LookAtObject(const platform::SceneObject& obj) { LookAtCoord(obj.transform().position()); }

void LookAtMouse::LookAtCoord(platform::Vec3 target) {
    if (sleeping_) return;
    const platform::Vec3 from = transform().position();
    const float dx = target.x - from.x, dy = target.y - from.y;
    if (dx == 0 && dy == 0) return;  // no direction to face
    float angle = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
    // atan2 gives -180 to 180 and the limits apply on that scale: with 45 to 135, a target
    // directly to the right (0) is faced as 45.
    if (clamp) angle = std::clamp(angle, minAngle, maxAngle);
    // Zero rotation has the up side at 90, hence the subtraction: a target straight above gives 90
    // - 90 = 0.
    transform().setEulerAngles({0, 0, angle - 90});
}

platform::Routine LookAtMouse::sleepFor(LookAtMouse* self, float seconds) {
    co_yield platform::waitEndOfFrame();
    self->sleeping_ = true;
    co_yield platform::waitSeconds(seconds);
    self->sleepRoutine_ = {};
    self->sleeping_ = false;
}

void LookAtMouse::Sleep(float seconds) { sleepRoutine_ = startRoutine(sleepFor(this, seconds)); }

void LookAtMouse::WakeUp() {
    if (sleepRoutine_.running()) stopRoutine(sleepRoutine_);
    sleepRoutine_ = {};
    sleeping_ = false;
}
