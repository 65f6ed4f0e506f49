/*
 * Turns held keys and held on-screen buttons into steps of the object's position. Mouse events on
 * the buttons only set or clear four flags; update reads the flags together with the keys every
 * frame and calls the move methods. Each of those checks its permissions and one bound before it
 * writes the position.
 */
#include "toolkit/ArrowKeyMover.h"

#include "input/MouseEventSystem.h"
#include "input/SceneObjectExtension.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

using platform::Input;
using platform::KeyCode;

// An unassigned button is skipped, so its flag stays false and that direction answers to the keys
// alone.
void ArrowKeyMover::hold(platform::Collider2D* button, bool ArrowKeyMover::*flag) {
    if (!button) return;
    platform::SceneObject& o = button->sceneObject();
    o.setActive(true);
    // The button may outlive the mover: the handler checks it is still there.
    platform::Ref<ArrowKeyMover> self(this);
    GetOrAddComponent<MouseEventSystem>(o).MouseEvent.add(this, [self, flag](platform::SceneObject*, MouseEventType type) {
        if (!self) return;
        if (type == MouseEventType::DOWN) self.get()->*flag = true;
        else if (type == MouseEventType::UP) self.get()->*flag = false;
    });
}

void ArrowKeyMover::start() {
    hold(leftArrow.get(), &ArrowKeyMover::goLeft_);
    hold(rightArrow.get(), &ArrowKeyMover::goRight_);
    hold(upArrow.get(), &ArrowKeyMover::goUp_);
    hold(downArrow.get(), &ArrowKeyMover::goDown_);
}

// Key and button for one direction are joined by "or", so holding both still gives a single step.
// The flags are cleared after the moves, so one still set in the frame of a release gives a last
// step.
void ArrowKeyMover::update() {
    if (Input::getKey(KeyCode::LeftArrow) || Input::getKey(KeyCode::A) || goLeft_) moveLeft();
    if (Input::getKey(KeyCode::RightArrow) || Input::getKey(KeyCode::D) || goRight_) moveRight();
    if (Input::getKey(KeyCode::UpArrow) || Input::getKey(KeyCode::W) || goUp_) moveUp();
    if (Input::getKey(KeyCode::DownArrow) || Input::getKey(KeyCode::S) || goDown_) moveDown();
    // A release anywhere lets go of every button, also one that ends outside it.
    if (Input::getMouseButtonUp(0) || Input::getMouseButtonUp(1)) goLeft_ = goRight_ = goUp_ = goDown_ = false;
}

namespace {
// At a speed of 5 and a frame of 0.02 seconds the step is 0.1.
float frameStep(float speed) { return speed * static_cast<float>(platform::Time::get().deltaTime()); }
}  // namespace

void ArrowKeyMover::moveLeft() {
    if (!canMove || !canMoveLeft) return;
    platform::Vec3 p = transform().position();
    p.x -= frameStep(horizontalSpeed);
    // The step is dropped, not shortened: with minX -3, x -2.95 and a step of 0.1, the object
    // stays at -2.95.
    if (p.x < minX) return;
    transform().setPosition(p);
}

void ArrowKeyMover::moveRight() {
    if (!canMove || !canMoveRight) return;
    platform::Vec3 p = transform().position();
    p.x += frameStep(horizontalSpeed);
    if (p.x > maxX) return;
    transform().setPosition(p);
}

void ArrowKeyMover::moveUp() {
    if (!canMove || !canMoveUp) return;
    platform::Vec3 p = transform().position();
    p.y += frameStep(verticalSpeed);
    if (p.y > maxY) return;
    transform().setPosition(p);
}

void ArrowKeyMover::moveDown() {
    if (!canMove || !canMoveDown) return;
    platform::Vec3 p = transform().position();
    p.y -= frameStep(verticalSpeed);
    if (p.y < minY) return;
    transform().setPosition(p);
}
