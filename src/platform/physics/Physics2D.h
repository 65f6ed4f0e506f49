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

    // The running engine's physics world, made on first use. std::logic_error without an
    // engine. Frame thread only (as is every member).
    static Physics2D& get();

    static constexpr Vec2 kDefaultGravity{0, -9.81f};
    // Sets the world's gravity, in units per second squared; takes effect at the next step.
    void setGravity(Vec2 g);

    // Every enabled collider of an active object that holds the point, in creation order.
    // Triggers count. Frame thread only.
    std::vector<Collider2D*> overlapPointAll(Vec2 point);
    // The same colliders as overlapPointAll, in no particular order, into `out` (cleared
    // first; its capacity is kept, so a caller that reuses it allocates nothing). The world's
    // broad phase finds the candidates, an exact shape test keeps those that hold the point.
    // With `includeSwitchedOff`, colliders switched off since the last sync may be among them
    // (the caller checks isActiveAndEnabled of those it keeps, which is cheaper when it keeps
    // one). Frame thread only.
    void overlapPoint(Vec2 point, std::vector<Collider2D*>& out, bool includeSwitchedOff = false);
    // Every collider the ray meets within `distance`, nearest first; colliders that hold the
    // origin count at distance 0. Frame thread only.
    std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction,
                                         float distance = std::numeric_limits<float>::infinity());

    // Brings the world up to date with the colliders and bodies, then advances it one fixed
    // step and reports contacts. Called by the engine's frame loop; frame thread only.
    void physicsStep(double fixedDelta) override;

    // --- used by the components (frame thread only) ----------------------------------------
    // Registers a collider; its shape is made at the next sync. Removal is O(1).
    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c);
    // Registers a rigid body and makes its Box2D body at once. Removal is O(its colliders).
    void addBody(Rigidbody2D& b);
    void removeBody(Rigidbody2D& b);
    // Velocity of a registered body; zero for one that is not.
    Vec2 velocity(const Rigidbody2D& b) const;
    void setVelocity(Rigidbody2D& b, Vec2 v);
    float angularVelocity(const Rigidbody2D& b) const;  // radians per second
    void setAngularVelocity(Rigidbody2D& b, float radiansPerSecond);
    void addForce(Rigidbody2D& b, Vec2 force, bool impulse);

private:
    struct World;
    // Mirrors into the world what changed since the last sync: bodies and fixtures of colliders
    // whose transform, shape or state differs from what was written. Unchanged static colliders
    // cost a comparison each, nothing in Box2D.
    void sync();
    // sync() when anything may have changed since the last one (a transform anywhere, or the
    // set of colliders and bodies); free otherwise.
    void syncIfChanged();
    std::unique_ptr<World> world_;
};

}  // namespace platform
