#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.

#include <cstdint>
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
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; ++changes_; }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) { localRotation_ = q; ++changes_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; ++changes_; }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { localRotation_ = Quat::euler(degrees); ++changes_; }

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    Vec3 lossyScale() const;

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale when keepWorld is set.
    void setParent(Transform* parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& child(int index) const;  // std::out_of_range outside [0, childCount)
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;
    Transform& root();
    bool isChildOf(const Transform& other) const;

    // A count that grows whenever any transform anywhere moves, turns, scales or changes its
    // parent: a system that mirrors transforms (the physics world) compares it with the count
    // it last synced at and skips the walk when nothing changed. Only ever compared for
    // equality, so it needs no reset between engines. Frame thread only.
    static std::uint64_t changeCount() { return changes_; }

private:
    friend class SceneObject;
    friend class detail::Lifecycle;
    void detachFromParent();

    static inline std::uint64_t changes_ = 0;

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace platform
