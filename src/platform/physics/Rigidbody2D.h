#pragma once
// A 2D rigid body: the colliders of its object move with it under forces and gravity (dynamic),
// or where the transform puts them (kinematic).

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"
#include "platform/reflection/Enum.h"

namespace platform {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D : public Component {
    PLATFORM_COMPONENT(Rigidbody2D)
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;
    float gravityScale = 1;
    bool freezeRotation = false;

    // Every member: frame thread only.
    // Whether the body moves only where its transform puts it.
    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    // Makes the body kinematic (true) or dynamic (false); applied at the next step.
    void setKinematic(bool on) { bodyType = on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }

    // The body's velocity in units per second; before the body exists, the one set for it.
    Vec2 velocity() const;
    // Sets the velocity; before the body exists it is kept and applied when the body is made.
    void setVelocity(Vec2 v);
    // Degrees per second; 0 before the body exists.
    float angularVelocity() const;
    // Sets the spin in degrees per second; ignored before the body exists.
    void setAngularVelocity(float degreesPerSecond);
    // A force over the next step, or an impulse at once; ignored before the body exists.
    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // Rotation about the view axis, in degrees.
    float rotation() const;
    // Turns the object about the view axis; a dynamic body is teleported at the next step.
    void setRotation(float degrees);

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Moves its object's colliders under forces and gravity.");
        f.field("bodyType", &Rigidbody2D::bodyType);
        f.field("mass", &Rigidbody2D::mass);
        f.field("gravityScale", &Rigidbody2D::gravityScale);
        f.field("freezeRotation", &Rigidbody2D::freezeRotation);
    }

    void* physicsHandle = nullptr;

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    // Set before the body exists: applied when it is made.
    Vec2 pendingVelocity_{};
};

template <>
struct EnumNames<RigidbodyType2D> {
    static constexpr std::pair<std::string_view, RigidbodyType2D> values[] = {
        {"Dynamic", RigidbodyType2D::Dynamic}, {"Kinematic", RigidbodyType2D::Kinematic}, {"Static", RigidbodyType2D::Static}};
};

}  // namespace platform
