#pragma once
// A rocket under 2D physics: it moves sideways with the arrow keys, A and D or its on-screen
// arrow buttons (within minX and maxX), jumps with a bounded force, and reports what it touches:
// RocketCharHit for a collision, RocketCharTriggered for a trigger whose object's name contains
// none of exceptioNames (so the on-screen arrows never count).

#include <string>
#include <vector>

#include "input/MouseEventType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/reflection/ContentCheck.h"

class RocketChar : public platform::Component {
    PLATFORM_COMPONENT(RocketChar)
public:
    platform::Event<RocketChar*, platform::Collider2D*, const platform::Collision2D&> RocketCharHit;
    platform::Event<RocketChar*, platform::Collider2D*> RocketCharTriggered;

    std::vector<std::string> exceptioNames{"Arrow"};
    bool canMove = true;
    float minX = 0, maxX = 0;
    platform::Ref<platform::SceneObject> leftArrow, rightArrow;
    float horizontalSpeed = 0.5f;
    float jumpMaxForce = 500;
    // Its object's rigid body, taken when it is created.
    platform::Ref<platform::Rigidbody2D> body;

    bool leftHeld() const { return left_; }
    bool rightHeld() const { return right_; }

    // A physics step's move towards minX / maxX; a step past the bound is not made.
    void moveLeft();
    void moveRight();
    // Stops a fall, then pushes up with jumpMaxForce less what the upward speed already gives
    // (nothing when that is more). Frame thread only, as is every member.
    void addJump();

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A rocket under 2D physics for arcade games, moved with the arrow keys.");
        f.field("exceptioNames", &RocketChar::exceptioNames);
        f.field("canMove", &RocketChar::canMove);
        f.field("minX", &RocketChar::minX);
        f.field("maxX", &RocketChar::maxX);
        f.field("leftArrow", &RocketChar::leftArrow);
        f.field("rightArrow", &RocketChar::rightArrow);
        f.field("horizontalSpeed", &RocketChar::horizontalSpeed);
        f.field("jumpMaxForce", &RocketChar::jumpMaxForce);
    }
    // What `magazine --check` asks of it beyond reading its fields (ToolkitChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void onCreate() override;
    void fixedUpdate() override;
    void onTriggerEnter2D(platform::Collider2D& other) override;
    void onCollisionEnter2D(const platform::Collision2D& collision) override;

private:
    void subscribe(platform::SceneObject* button, bool isLeft);
    bool left_ = false, right_ = false;
};
