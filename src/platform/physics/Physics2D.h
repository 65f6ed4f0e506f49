#pragma once
// The 2D physics world (Box2D): bodies for colliders and rigid bodies, the fixed step, contact
// reports, and queries that return every collider, triggers included.

#include <limits>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/math/Vec3.h"

namespace platform {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{};
    float distance = 0;
};

class Physics2D final : public EngineSystem {
public:
    Physics2D();
    ~Physics2D() override;

    // The running engine's physics world, made on first use.
    static Physics2D& get();

    static constexpr Vec2 kDefaultGravity{0, -9.81f};
    void setGravity(Vec2 g);

    // Every enabled collider of an active object that holds the point, in creation order.
    std::vector<Collider2D*> overlapPointAll(Vec2 point) const;
    // Every collider the ray meets within `distance`, nearest first; colliders that hold the
    // origin count at distance 0.
    std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction,
                                         float distance = std::numeric_limits<float>::infinity());

    void physicsStep(double fixedDelta) override;

    // --- used by the components -------------------------------------------------------------
    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c);
    void addBody(Rigidbody2D& b);
    void removeBody(Rigidbody2D& b);
    Vec2 velocity(const Rigidbody2D& b) const;
    void setVelocity(Rigidbody2D& b, Vec2 v);
    float angularVelocity(const Rigidbody2D& b) const;  // radians per second
    void setAngularVelocity(Rigidbody2D& b, float radiansPerSecond);
    void addForce(Rigidbody2D& b, Vec2 force, bool impulse);

private:
    struct World;
    void sync();
    std::unique_ptr<World> world_;
};

}  // namespace platform
