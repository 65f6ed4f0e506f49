#pragma once
// Moves its object with the arrow keys (or W, A, S, D) and with on-screen arrow buttons held
// down, each direction allowed separately and kept inside its bounds: a step that would leave
// them is not made.

#include "input/MouseEventType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflection/ContentCheck.h"

class ArrowKeyMover : public platform::Component {
    PLATFORM_COMPONENT(ArrowKeyMover)
public:
    bool canMove = true;
    bool canMoveUp = false, canMoveDown = false, canMoveRight = false, canMoveLeft = false;
    float horizontalSpeed = 0, verticalSpeed = 0;  // world units per second
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    // On-screen buttons, each optional.
    platform::Ref<platform::Collider2D> upArrow, downArrow, leftArrow, rightArrow;

    // Whether that on-screen button is held.
    bool GoLeft() const { return goLeft_; }
    bool GoRight() const { return goRight_; }
    bool GoUp() const { return goUp_; }
    bool GoDown() const { return goDown_; }

    // One frame's step in that direction, when allowed and inside the bounds. Frame thread only.
    void moveLeft();
    void moveRight();
    void moveUp();
    void moveDown();

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Moves its object with the arrow keys (or W, A, S, D) and on-screen arrow buttons, within bounds.");
        f.field("canMove", &ArrowKeyMover::canMove);
        f.field("canMoveUp", &ArrowKeyMover::canMoveUp);
        f.field("canMoveDown", &ArrowKeyMover::canMoveDown);
        f.field("canMoveRight", &ArrowKeyMover::canMoveRight);
        f.field("canMoveLeft", &ArrowKeyMover::canMoveLeft);
        f.field("horizontalSpeed", &ArrowKeyMover::horizontalSpeed);
        f.field("verticalSpeed", &ArrowKeyMover::verticalSpeed);
        f.field("minX", &ArrowKeyMover::minX);
        f.field("maxX", &ArrowKeyMover::maxX);
        f.field("minY", &ArrowKeyMover::minY);
        f.field("maxY", &ArrowKeyMover::maxY);
        f.field("upArrow", &ArrowKeyMover::upArrow);
        f.field("downArrow", &ArrowKeyMover::downArrow);
        f.field("leftArrow", &ArrowKeyMover::leftArrow);
        f.field("rightArrow", &ArrowKeyMover::rightArrow);
    }
    // What `magazine --check` asks of it beyond reading its fields (ToolkitChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void start() override;
    void update() override;

private:
    void hold(platform::Collider2D* button, bool ArrowKeyMover::*flag);
    bool goLeft_ = false, goRight_ = false, goUp_ = false, goDown_ = false;
};
