#pragma once
// 2D colliders: boxes and circles on scene objects. They follow their object's position,
// rotation and scale (tweens included), take part in the physics step, and answer point and ray
// queries. A collider without a rigid body on its object is static.

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

namespace platform {

class Renderer;
class Rigidbody2D;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    Vec2 offset{};
    bool isTrigger = false;

    // Whether the world point lies inside the collider as its transform stands now (a zero
    // scale holds every point of its line: callers check the size). Frame thread only.
    virtual bool overlapPoint(Vec2 world) const = 0;
    // The collider's rigid body (on the same object), or null. Frame thread only.
    Rigidbody2D* attachedRigidbody() const;

    // Where a collider added without a size takes it from. Without a provider the object's
    // sprite gives it (the sprite's size, before the object's scale); without either, a box is
    // 1 x 1 and a circle has radius 0.5.
    // Frame thread only, as is every member of a collider.
    static void setSizeProvider(std::function<std::optional<Vec2>(const SceneObject&)> provider);
    // The size the provider (or the object's sprite) gives; nothing when neither gives one.
    static std::optional<Vec2> providedSize(const SceneObject& object);

    // Orders colliders by when they joined the physics world (1, 2, ...; 0 before): queries
    // that promise creation order sort by it.
    std::uint64_t creationIndex() const { return creationIndex_; }

    // What the pointer's hit test found on this collider's object (its first pointer
    // subscriber and first renderer), with the list versions it found them at; it looks again
    // when either list changed. Frame thread only.
    struct PickNotes {
        std::uint64_t subscribersVersion = 0, renderersVersion = 0;
        Component* subscriber = nullptr;
        Renderer* renderer = nullptr;
    };
    mutable PickNotes pickNotes;

    // The physics module's handle of this collider's shape.
    void* physicsHandle = nullptr;

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    friend class Physics2D;
    std::uint64_t creationIndex_ = 0;
};

class BoxCollider2D : public Collider2D {
    PLATFORM_COMPONENT(BoxCollider2D)
public:
    Vec2 size{};  // 0 x 0 means: fit the object's sprite when created

    bool overlapPoint(Vec2 world) const override;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A box that the pointer and the physics hit.");
        f.field("size", &BoxCollider2D::size)
            .note("world units before the object's scale; [0, 0] fits the object's sprite");
        f.field("offset", &BoxCollider2D::offset)
            .note("world units from the object");
        f.field("isTrigger", &BoxCollider2D::isTrigger);
    }

protected:
    void onCreate() override;
};

class CircleCollider2D : public Collider2D {
    PLATFORM_COMPONENT(CircleCollider2D)
public:
    float radius = 0;  // 0 means: fit the object's sprite when created

    bool overlapPoint(Vec2 world) const override;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A circle that the pointer and the physics hit.");
        f.field("radius", &CircleCollider2D::radius);
        f.field("offset", &CircleCollider2D::offset);
        f.field("isTrigger", &CircleCollider2D::isTrigger);
    }

protected:
    void onCreate() override;
};

struct Collision2D {
    Collider2D* collider = nullptr;       // the other object's collider
    Collider2D* otherCollider = nullptr;  // this object's collider
    Vec2 relativeVelocity{};
};

}  // namespace platform
