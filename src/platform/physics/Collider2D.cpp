/*
 * Gives colliders their size, ties them to the physics world and tests points against them. On
 * creation a box or circle without a size first fills it in, from the installed provider or the
 * object's sprite, and then calls the base class, which registers it with Physics2D. Destruction
 * takes it out again. The provider is one unlocked value shared by all colliders.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {

namespace {
std::function<std::optional<Vec2>(const SceneObject&)>& sizeProvider() {
    static std::function<std::optional<Vec2>(const SceneObject&)> provider;
    return provider;
}
}  // namespace

Collider2D::~Collider2D() = default;

void Collider2D::setSizeProvider(std::function<std::optional<Vec2>(const SceneObject&)> provider) {
    sizeProvider() = std::move(provider);
}

std::optional<Vec2> Collider2D::providedSize(const SceneObject& object) {
    // An installed provider replaces the sprite rule entirely: when it returns nothing, the sprite
    // is not asked.
    if (sizeProvider()) return sizeProvider()(object);
    // Without a provider, the object's sprite gives the size, in the object's own units.
    if (auto* renderer = object.getComponent<SpriteRenderer>(); renderer && renderer->sprite) return renderer->sprite->size();
    return std::nullopt;
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return sceneObject().getComponent<Rigidbody2D>(); }

void Collider2D::onCreate() { Physics2D::get().addCollider(*this); }

void Collider2D::onDestroy() {
    // Looks the system up instead of calling Physics2D::get(), which would create a new one if
    // none is left.
    if (auto* physics = Engine::current().system<Physics2D>()) physics->removeCollider(*this);
}

void BoxCollider2D::onCreate() {
    // Only 0 x 0 is filled in; a 0 x 3 box keeps its size.
    if (size.x == 0 && size.y == 0) size = providedSize(sceneObject()).value_or(Vec2{1, 1});
    Collider2D::onCreate();
}

bool BoxCollider2D::overlapPoint(Vec2 world) const {
    // In local space the box is axis-aligned whatever the object's rotation; points on the edge
    // count as inside.
    Vec3 local = transform().inverseTransformPoint({world.x, world.y, transform().position().z});
    return std::fabs(local.x - offset.x) <= size.x / 2 && std::fabs(local.y - offset.y) <= size.y / 2;
}

void CircleCollider2D::onCreate() {
    if (radius == 0) {
        auto s = providedSize(sceneObject());
        radius = s ? std::max(s->x, s->y) / 2 : 0.5f;
    }
    Collider2D::onCreate();
}

bool CircleCollider2D::overlapPoint(Vec2 world) const {
    Vec3 center = transform().transformPoint({offset.x, offset.y, 0});
    Vec3 scale = transform().lossyScale();
    // Uneven scaling keeps a circle: radius 0.5 at scale (2, -3) gives 1.5.
    float r = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    float dx = world.x - center.x, dy = world.y - center.y;
    return dx * dx + dy * dy <= r * r;
}

}  // namespace platform
