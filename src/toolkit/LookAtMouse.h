#pragma once
// A piece that turns its up side to face the touch point (or, on a device without touches, the
// mouse pointer when it moves or presses), or any point or object it is told to look at,
// optionally within an angle range. It can be put to sleep for a while.

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vec3.h"
#include "platform/reflection/ContentCheck.h"

class LookAtMouse : public platform::Component {
    PLATFORM_COMPONENT(LookAtMouse)
public:
    bool AutoLook = true;
    bool clamp = false;
    float minAngle = 0, maxAngle = 0;  // degrees, of the direction faced (0: to the right, 90: up)

    bool IsSleeping() const { return sleeping_; }

    void LookAtObject(const platform::SceneObject& obj);
    // Faces the world point; nothing while sleeping. Frame thread only, as is every member.
    void LookAtCoord(platform::Vec3 targetCoord);
    // Sleeps for `seconds` of game time from the end of this frame; a sleep already running goes
    // on.
    void Sleep(float seconds);
    // Stops the running sleep.
    void WakeUp();

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Turns its up side towards the pointer, within an angle.");
        f.field("AutoLook", &LookAtMouse::AutoLook);
        f.field("clamp", &LookAtMouse::clamp);
        f.field("minAngle", &LookAtMouse::minAngle);
        f.field("maxAngle", &LookAtMouse::maxAngle);
    }
    // What `magazine --check` asks of it beyond reading its fields (ToolkitChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void update() override;

private:
    static platform::Routine sleepFor(LookAtMouse* self, float seconds);
    bool sleeping_ = false;
    platform::RoutineHandle sleepRoutine_;
    platform::Vec3 lastMouse_{-1, -1, 0};
};
