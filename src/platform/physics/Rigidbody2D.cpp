/*
 * Passes motion calls on to Physics2D while physicsHandle is set. Before that only a linear
 * velocity is kept, and onCreate hands it over once the body is registered. Rotation goes through
 * the transform instead, and angles are degrees here but radians in Physics2D.
 */
#include "platform/physics/Rigidbody2D.h"

#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics2D.h"

namespace platform {

namespace {
constexpr float kRad2Deg = 180.0f / std::numbers::pi_v<float>;
}

void Rigidbody2D::onCreate() {
    Physics2D::get().addBody(*this);
    // Has to follow addBody: with physicsHandle still null, setVelocity would only store the value
    // back into pendingVelocity_.
    if (pendingVelocity_.x != 0 || pendingVelocity_.y != 0) setVelocity(pendingVelocity_);
}

void Rigidbody2D::onDestroy() {
    // Asks for an existing system, since Physics2D::get() would make a world just to remove a body
    // from it.
    if (auto* physics = Engine::current().system<Physics2D>()) physics->removeBody(*this);
}

Vec2 Rigidbody2D::velocity() const {
    return physicsHandle ? Physics2D::get().velocity(*this) : pendingVelocity_;
}

void Rigidbody2D::setVelocity(Vec2 v) {
    if (physicsHandle) Physics2D::get().setVelocity(*this, v);
    else pendingVelocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
    return physicsHandle ? Physics2D::get().angularVelocity(*this) * kRad2Deg : 0;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (physicsHandle) Physics2D::get().setAngularVelocity(*this, degreesPerSecond / kRad2Deg);
}

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    if (physicsHandle) Physics2D::get().addForce(*this, force, mode == ForceMode2D::Impulse);
}

float Rigidbody2D::rotation() const { return transform().eulerAngles().z; }

void Rigidbody2D::setRotation(float degrees) {
    Vec3 e = transform().eulerAngles();
    transform().setEulerAngles({e.x, e.y, degrees});
}

}  // namespace platform
