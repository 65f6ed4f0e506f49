#pragma once
// A background that scrolls to the left steadily and jumps back every tileSizeZ units.

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

class BackgroundRepeater : public platform::Component {
    PLATFORM_COMPONENT(BackgroundRepeater)
public:
    float scrollSpeed = 0;
    float tileSizeZ = 0;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A background that scrolls left steadily and jumps back every tile.");
        f.field("scrollSpeed", &BackgroundRepeater::scrollSpeed);
        f.field("tileSizeZ", &BackgroundRepeater::tileSizeZ);
    }

protected:
    void start() override;
    void update() override;

private:
    platform::Vec3 startPosition;
};
