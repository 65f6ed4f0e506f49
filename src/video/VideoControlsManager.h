#pragma once
// The video screen's controls: they slide in on pointer activity and slide out after a quiet
// time.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"
#include "platform/reflection/ContentCheck.h"
#include "video/VideoControlElement.h"

class VideoControlsManager : public platform::Component {
    PLATFORM_COMPONENT(VideoControlsManager)
public:
    std::vector<platform::Ref<VideoControlElement>> elements;
    // Seconds of one full slide.
    float moveSpeed = 0.5f;
    // Seconds the controls stay after the last pointer activity.
    float inputDelay = 3;
    // Game time of the last pointer activity.
    float lastInput = 0;
    platform::Vec3 lastMousePosition;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("The video screen's controls: they slide in on pointer activity and out after a quiet time.");
        f.field("elements", &VideoControlsManager::elements);
        f.field("moveSpeed", &VideoControlsManager::moveSpeed);
        f.field("inputDelay", &VideoControlsManager::inputDelay)
            .note("quiet seconds before the controls slide away");
        f.field("lastInput", &VideoControlsManager::lastInput);
        f.field("lastMousePosition", &VideoControlsManager::lastMousePosition);
    }
    // What `magazine --check` asks of it beyond reading its fields (VideoChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void start() override;
    void update() override;
};
