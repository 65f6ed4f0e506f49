/*
 * Turns held keys and on-screen buttons into sideways steps, and passes physics contacts on as
 * events. The button handlers only set left_ and right_, which fixedUpdate reads together with the
 * keys. Sideways moves set the position directly, while addJump works through the rigid body.
 */
#include "toolkit/RocketChar.h"

#include "input/MouseEventSystem.h"
#include "input/SceneObjectExtension.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

using platform::Input;
using platform::KeyCode;

void RocketChar::onCreate() {
    body = sceneObject().getComponent<platform::Rigidbody2D>();
    if (!body) platform::Log::error("RocketChar on " + sceneObject().name() + " has no Rigidbody2D: it cannot jump.");
    subscribe(leftArrow.get(), true);
    subscribe(rightArrow.get(), false);
}

void RocketChar::subscribe(platform::SceneObject* button, bool isLeft) {
    if (!button) return;
    button->setActive(true);
    platform::Ref<RocketChar> self(this);
    GetOrAddComponent<MouseEventSystem>(*button).MouseEvent.add(
        this, [self, isLeft](platform::SceneObject*, MouseEventType type) {
            RocketChar* r = self.get();
            if (!r) return;
            bool& mine = isLeft ? r->left_ : r->right_;
            bool& other = isLeft ? r->right_ : r->left_;
            if (type == MouseEventType::DOWN) {
                // Pressing one button releases the other, so left_ and right_ are never both true,
                // even if an UP event goes missing.
                other = false;
                mine = true;
            } else if (type == MouseEventType::UP) {
                mine = false;
            }
        });
}

void RocketChar::fixedUpdate() {
    if (Input::getKey(KeyCode::LeftArrow) || Input::getKey(KeyCode::A) || left_) moveLeft();
    if (Input::getKey(KeyCode::RightArrow) || Input::getKey(KeyCode::D) || right_) moveRight();
}

namespace {
float physicsStep(float speed) { return speed * static_cast<float>(platform::Time::get().fixedDeltaTime()); }
}  // namespace

void RocketChar::moveLeft() {
    if (!canMove) return;
    platform::Vec3 p = transform().position();
    p.x -= physicsStep(horizontalSpeed);
    // The step is dropped whole, not shortened: with minX 0, x at 0.005 and a step of 0.01, the
    // rocket stays at 0.005.
    if (p.x < minX) return;
    transform().setPosition(p);
}

void RocketChar::moveRight() {
    if (!canMove) return;
    platform::Vec3 p = transform().position();
    p.x += physicsStep(horizontalSpeed);
    if (p.x > maxX) return;
    transform().setPosition(p);
}

void RocketChar::addJump() {
    if (!body) return;
    // This clears the sideways speed along with the fall.
    if (body->velocity().y < 0) body->setVelocity({0, 0});
    const float step = static_cast<float>(platform::Time::get().fixedDeltaTime());
    // Mass times speed over step is the force that would produce the current upward speed in one
    // physics step. With jumpMaxForce 500, mass 1, speed 4 and a step of 0.02, 500 - 200 = 300 is
    // left; from speed 10 up nothing is added, so repeated jumps cannot pile up speed.
    const float force = jumpMaxForce - body->mass * body->velocity().y / step;
    if (force > 0) body->addForce({0, force});
}

void RocketChar::onTriggerEnter2D(platform::Collider2D& other) {
    const std::string& name = other.sceneObject().name();
    // The match is case-sensitive and may fall anywhere in the name; an empty entry would match
    // every name and silence the event.
    for (const std::string& part : exceptioNames)
        if (name.find(part) != std::string::npos) return;
    RocketCharTriggered.raise(this, &other);
}

void RocketChar::onCollisionEnter2D(const platform::Collision2D& collision) {
    RocketCharHit.raise(this, collision.collider, collision);
}
