#pragma once
// A camera that follows a target on the chosen axes, directly or smoothly with a look-ahead
// in the direction the target moves, within optional bounds.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vec3.h"
#include "platform/reflection/Enum.h"

class FollowerCam : public platform::Component {
    PLATFORM_COMPONENT(FollowerCam)
public:
    enum class UpdateType { Frame = 0, PhysicsStep = 1, LateFrame = 2 };

    platform::Ref<platform::SceneObject> target;  // its transform is followed
    bool followOnY = false;
    bool followOnX = false;
    bool constrainedOnX = false;
    bool constrainedOnY = false;
    bool useSmoothFollow = false;
    bool useOffsetForSmooth = false;
    float smoothing = 0.8f;
    UpdateType updateToUse = UpdateType::Frame;
    float minY = 0, maxY = 0, minX = 0, maxX = 0;
    platform::Vec3 offset;

    // Records the camera's position and its offset from the target.
    void InitCamera();

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A camera that follows a target on chosen axes.");
        f.field("target", &FollowerCam::target);
        f.field("followOnY", &FollowerCam::followOnY);
        f.field("followOnX", &FollowerCam::followOnX);
        f.field("constrainedOnX", &FollowerCam::constrainedOnX);
        f.field("constrainedOnY", &FollowerCam::constrainedOnY);
        f.field("useSmoothFollow", &FollowerCam::useSmoothFollow);
        f.field("useOffsetForSmooth", &FollowerCam::useOffsetForSmooth);
        f.field("smoothing", &FollowerCam::smoothing);
        f.field("updateToUse", &FollowerCam::updateToUse);
        f.field("minY", &FollowerCam::minY);
        f.field("maxY", &FollowerCam::maxY);
        f.field("minX", &FollowerCam::minX);
        f.field("maxX", &FollowerCam::maxX);
        f.field("offset", &FollowerCam::offset);
    }

protected:
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void lateUpdate() override;

private:
    void move(float deltaTime);

    platform::Vec3 originalPosition;
    platform::Vec3 targetLastPostion;
    platform::Vec3 lookAheadPosition;
    platform::Vec3 currentVelocity;
};

template <>
struct platform::EnumNames<FollowerCam::UpdateType> {
    static constexpr std::pair<std::string_view, FollowerCam::UpdateType> values[] = {
        {"Frame", FollowerCam::UpdateType::Frame},
        {"PhysicsStep", FollowerCam::UpdateType::PhysicsStep},
        {"LateFrame", FollowerCam::UpdateType::LateFrame}};
};

// Moves `current` toward `target` like a critically damped spring reaching it in about
// `smoothTime` seconds; `velocity` carries over between calls.
platform::Vec3 smoothDamp(platform::Vec3 current, platform::Vec3 target, platform::Vec3& velocity, float smoothTime,
                          float deltaTime);
