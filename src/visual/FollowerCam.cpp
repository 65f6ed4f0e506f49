/*
 * Moves the camera in the one update hook that updateToUse selects. start records the camera's
 * position and its offset from the target, and each later move works from these. move finds a
 * position directly or through smoothDamp, then restores the axes that are not followed and
 * applies the bounds. targetLastPostion, lookAheadPosition and currentVelocity carry state from
 * one move to the next.
 */
#include "visual/FollowerCam.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/time/Time.h"

platform::Vec3 smoothDamp(platform::Vec3 current, platform::Vec3 target, platform::Vec3& velocity, float smoothTime,
                          float deltaTime) {
    // Keeps the division below finite: a smoothTime of 0 gives omega = 20000.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368. For x >= 0 it
    // stays between 0 and 1, so a long frame cannot make the motion blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    platform::Vec3 change = current - target;
    platform::Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    platform::Vec3 result = target + (change + temp) * decay;
    // Never overshoot the target.
    platform::Vec3 toTarget = target - current, toResult = result - target;
    // A positive dot product means the step went past the target: from 0 toward 10, a result of 11
    // gives 10 * 1 > 0. The result then becomes the target and the velocity zero.
    if (toTarget.x * toResult.x + toTarget.y * toResult.y + toTarget.z * toResult.z > 0) {
        result = target;
        velocity = deltaTime > 0 ? (result - target) / deltaTime : platform::Vec3{};
    }
    return result;
}

// With a target set, this replaces an offset that came from scene data; without one, the offset
// stays as it is.
void FollowerCam::InitCamera() {
    originalPosition = transform().position();
    if (target) {
        offset = originalPosition - target->transform().position();
        targetLastPostion = target->transform().position();
    }
}

void FollowerCam::start() { InitCamera(); }

void FollowerCam::update() {
    if (updateToUse == UpdateType::Frame) move(static_cast<float>(platform::Time::get().deltaTime()));
}

void FollowerCam::fixedUpdate() {
    // Physics steps have their own length, so the smoothing must be given fixedDeltaTime here.
    if (updateToUse == UpdateType::PhysicsStep) move(static_cast<float>(platform::Time::get().fixedDeltaTime()));
}

void FollowerCam::lateUpdate() {
    if (updateToUse == UpdateType::LateFrame) move(static_cast<float>(platform::Time::get().deltaTime()));
}

void FollowerCam::move(float deltaTime) {
    if ((!followOnX && !followOnY) || !target) return;
    const platform::Vec3 targetPosition = target->transform().position();
    platform::Vec3 position;
    if (!useSmoothFollow) {
        position = targetPosition + offset;
    } else {
        platform::Vec3 goal = useOffsetForSmooth ? targetPosition + offset : targetPosition;
        const float xMove = targetPosition.x - targetLastPostion.x;
        // The threshold is distance per move, not speed: at 50 moves a second the target must
        // exceed 5 units a second. Moving left by 0.2 sets the look-ahead to -2 at once.
        if (std::fabs(xMove) > 0.1f) {
            lookAheadPosition = {2.0f * (xMove > 0 ? 1.0f : -1.0f), 0, 0};
        } else {
            // Back toward no look-ahead at 0.7 units a second.
            const float step = 0.7f * deltaTime;
            const float len = lookAheadPosition.length();
            // Shortens the vector by step and stops at zero rather than passing it: length 2 with
            // a 0.02 s move becomes 1.986.
            lookAheadPosition = len <= step || len == 0 ? platform::Vec3{} : lookAheadPosition - lookAheadPosition * (step / len);
        }
        platform::Vec3 current = transform().position();
        platform::Vec3 aheadTarget = goal + lookAheadPosition;
        // Takes depth out of the smoothing, so a z difference to the target adds nothing to the
        // velocity or the overshoot test.
        aheadTarget.z = current.z;
        position = smoothDamp(current, aheadTarget, currentVelocity, smoothing, deltaTime);
    }
    // Bounds apply to a followed axis only. std::clamp needs its low bound not above its high one,
    // hence the inner max: minX 5 with maxX 2 pins x to 5.
    if (!followOnX) position.x = originalPosition.x;
    else if (constrainedOnX) position.x = std::clamp(position.x, minX, std::max(minX, maxX));
    if (!followOnY) position.y = originalPosition.y;
    else if (constrainedOnY) position.y = std::clamp(position.y, minY, std::max(minY, maxY));
    position.z = originalPosition.z;
    transform().setPosition(position);
    targetLastPostion = targetPosition;
}
