#pragma once
// A flapping character under 2D physics: once brought to life (Init) it flies forward at `speed`,
// and each click or tap pushes it up, unless the pointer is on something that must not make it
// flap (an object with a component named in hitExceptionScriptNames, such as the game's close
// button). Its body stays kinematic while it is dead; its tilt is kept within ±45 degrees.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/reflection/ContentCheck.h"

class FlappyChar : public platform::Component {
    PLATFORM_COMPONENT(FlappyChar)
public:
    std::vector<std::string> hitExceptionScriptNames{"GameCloseButton"};
    float forceToAdd = 2;
    float speed = 4;
    bool dead = true;
    // Its object's rigid body, taken when it is created.
    platform::Ref<platform::Rigidbody2D> body;

    // Brings the character to life.
    void Init() { dead = false; }

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A flapping character under 2D physics for arcade games.");
        f.field("hitExceptionScriptNames", &FlappyChar::hitExceptionScriptNames);
        f.field("forceToAdd", &FlappyChar::forceToAdd);
        f.field("speed", &FlappyChar::speed);
        f.field("dead", &FlappyChar::dead);
    }
    // What `magazine --check` asks of it beyond reading its fields (ToolkitChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void onCreate() override;
    void update() override;
    void lateUpdate() override;

private:
    void flap();
};
