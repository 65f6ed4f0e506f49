#pragma once
// The main camera's companion: fits the camera's viewport to a fixed aspect (16:9) with black
// bars, and gives everyone the pointer position and the camera.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"
#include "platform/render/Camera.h"

class VETRACam : public platform::Component {
    PLATFORM_COMPONENT(VETRACam)
public:
    float targetaspect = 1.7777778f;

    // The most recently created companion (none once it is gone).
    static VETRACam* Instance();

    // The pointer position in screen pixels (z = 0).
    platform::Vec3 mousePosition() const;
    platform::Camera* attachedCamera() const { return attachedCamera_.get(); }

    // Fits the viewport for the current screen size, or for a given size in pixels.
    void updateAspect();
    void updateAspect(int sWidth, int sHeight);

    template <class F>
    static void describeFields(F& f) {
        f.purpose("The main camera's companion: a 16:9 view with black bars, and the pointer's position for everyone.");
        f.field("targetaspect", &VETRACam::targetaspect);
    }

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    platform::Ref<platform::Camera> attachedCamera_;
    platform::Event<int, int>::Token resizeToken_ = 0;
};
