#include "platform/core/Transform.h"

#include "platform/core/HierarchyChanges.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

Vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
    changed();
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::setRotation(Quat world) {
    localRotation_ = parent_ ? parent_->rotation().inverse() * world : world;
    changed();
}

Vec3 Transform::lossyScale() const {
    return parent_ ? Vec3::scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    // Scale, then rotate, then move: with scale 2, no rotation and position 5, a local x of 1
    // becomes 7.
    Vec3 p = localRotation_ * Vec3::scale(local, localScale_) + localPosition_;
    return parent_ ? parent_->transformPoint(p) : p;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    // Undoes transformPoint in reverse, outermost ancestor first: 7 - 5 = 2, then 2 / 2 = 1.
    Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    p = localRotation_.inverse() * (p - localPosition_);
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->isChildOf(*this)))
        throw std::invalid_argument("A transform cannot become a child of itself or of its descendants.");
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    detachFromParent();
    HierarchyChanges::raise();
    parent_ = parent;
    changed();
    if (parent_) parent_->children_.push_back(this);
    owner_->refreshActiveInHierarchy();
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
        changed();
    }
}

void Transform::markWorldChanged() {
    // Down the tree without recursion (a chain may be thousands deep); a marked transform's
    // children are marked already, so the walk stops there.
    thread_local std::vector<Transform*> stack;
    world_ |= kWorldChanged;
    for (Transform* c : children()) stack.push_back(c);
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (t->world_ & kWorldChanged) continue;
        t->world_ |= kWorldChanged;
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

void Transform::settleWorld() const {
    // The marked transforms above this one are those whose change it has been marked by: each
    // takes its next version, so whoever noted any of them sees the change.
    for (const Transform* t = this; t && (t->world_ & kWorldChanged); t = t->parent_) t->world_ = (t->world_ + 2) & ~kWorldChanged;
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::uint32_t& gone = parent_->gone_;
    if (gone < siblings.size() && siblings[gone] == this) {
        // Leaving from the front: the entry is skipped, and the skipped ones are dropped once
        // they are half of the list (or all of it), so each leave costs constant time on average.
        ++gone;
        if (gone == siblings.size()) {
            siblings.clear();
            gone = 0;
        } else if (gone * 2 > siblings.size()) {
            siblings.erase(siblings.begin(), siblings.begin() + static_cast<std::ptrdiff_t>(gone));
            gone = 0;
        }
    } else if (!siblings.empty() && siblings.back() == this) {
        siblings.pop_back();
    } else {
        siblings.erase(std::remove(siblings.begin() + static_cast<std::ptrdiff_t>(gone), siblings.end(), this), siblings.end());
    }
    parent_ = nullptr;
}

Transform& Transform::child(int index) const {
    if (index < 0 || index >= childCount()) throw std::out_of_range("Transform child out of bounds");
    return *children_[gone_ + static_cast<std::size_t>(index)];
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto live = parent_->children();
    return static_cast<int>(std::find(live.begin(), live.end(), this) - live.begin());
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& other) const {
    for (Transform* t = parent_; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

}  // namespace platform
