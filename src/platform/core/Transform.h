#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
// Frame thread only.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace platform {

class SceneObject;
namespace detail {
class Lifecycle;
}

class Transform {
public:
    // Made by the object that owns it.
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // The object this transform belongs to.
    SceneObject& sceneObject() const { return *owner_; }

    // The position relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    // Sets the position relative to the parent.
    void setLocalPosition(Vec3 p) { localPosition_ = p; changed(); }
    // The rotation relative to the parent.
    Quat localRotation() const { return localRotation_; }
    // Sets the rotation relative to the parent.
    void setLocalRotation(Quat q) { localRotation_ = q; changed(); }
    // The scale relative to the parent.
    Vec3 localScale() const { return localScale_; }
    // Sets the scale relative to the parent.
    void setLocalScale(Vec3 s) { localScale_ = s; changed(); }
    // The local rotation as Euler angles in degrees.
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    // Sets the local rotation from Euler angles in degrees.
    void setLocalEulerAngles(Vec3 degrees) { localRotation_ = Quat::euler(degrees); changed(); }

    // The position in the world, through every parent.
    Vec3 position() const;
    // Moves to a world position (the local position follows from the parents).
    void setPosition(Vec3 world);
    // The rotation in the world.
    Quat rotation() const;
    // Turns to a world rotation.
    void setRotation(Quat world);
    // The world rotation as Euler angles in degrees.
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    // Turns to a world rotation given as Euler angles in degrees.
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    // The scale in the world, the product of the local scales (exact without rotations).
    Vec3 lossyScale() const;

    // A local point in world coordinates.
    Vec3 transformPoint(Vec3 local) const;
    // A world point in local coordinates (a zero scale axis gives 0).
    Vec3 inverseTransformPoint(Vec3 world) const;

    // The parent, or null for a root.
    Transform* parent() const { return parent_; }
    // Moves under a new parent (null: a root) as its last child, keeping the world position,
    // rotation and scale when keepWorld is set. std::invalid_argument for itself or a
    // descendant. Updates whether the object is active in the hierarchy.
    void setParent(Transform* parent, bool keepWorld = true);
    // The number of children.
    int childCount() const { return static_cast<int>(children_.size() - gone_); }
    // The child at index; std::out_of_range outside [0, childCount).
    Transform& child(int index) const;
    // The children in sibling order.
    // A view: copy it before changing the hierarchy while walking it.
    std::span<Transform* const> children() const { return std::span<Transform* const>(children_).subspan(gone_); }
    // The position among the parent's children (0 for a root).
    int siblingIndex() const;
    // The topmost ancestor (itself for a root).
    Transform& root();
    // Whether `other` is an ancestor of this transform.
    bool isChildOf(const Transform& other) const;

    // A count that grows whenever any transform anywhere moves, turns, scales or changes its
    // parent: a system that mirrors transforms (the physics world) compares it with the count
    // it last synced at and skips the walk when nothing changed. Only ever compared for
    // equality, so it needs no reset between engines. Frame thread only.
    static std::uint64_t changeCount() { return changes_; }

    // A number that changes once its world placement has changed (its own position, rotation,
    // scale or parent, or any of its parents'), read at the next ask: what is worked out from
    // the world transform (a sprite's corners) is kept while it stays the same. A change marks
    // the transform and those below it (stopping at ones marked already); asking clears the
    // marks up the chain. Only ever compared for equality. Frame thread only.
    std::uint32_t worldVersion() const {
        if (world_ & kWorldChanged) settleWorld();
        return world_ >> 1;
    }

private:
    friend class SceneObject;
    friend class detail::Lifecycle;
    void detachFromParent();
    // Notes a change of the local placement: the count above, and this world and those below.
    void changed() {
        ++changes_;
        if (world_ & kWorldChanged) return;
        if (children_.size() == gone_)
            world_ |= kWorldChanged;  // a leaf (most of them): nothing below to mark
        else
            markWorldChanged();
    }
    void markWorldChanged();
    void settleWorld() const;

    static inline std::uint64_t changes_ = 0;

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    // The children; the first gone_ entries have left (a child leaving from the front, as all
    // do when their parent is destroyed, costs no shift of the others).
    std::vector<Transform*> children_;
    std::uint32_t gone_ = 0;
    // The world version shifted left by one, and kWorldChanged while a change is not yet read;
    // a marked transform's children are all marked. Beside gone_ it takes no more room.
    static constexpr std::uint32_t kWorldChanged = 1;
    mutable std::uint32_t world_ = kWorldChanged;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace platform
