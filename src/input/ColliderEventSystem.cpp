/*
 * Forwards four 2D physics callbacks to their matching events through one helper, which passes
 * this component along with the other collider.
 */
#include "input/ColliderEventSystem.h"


namespace {
// Takes a pointer because collision reports hold one; when it is null, nothing is raised.
void raise(const ColliderEventSystem::ColliderDelegate& event, ColliderEventSystem& self, platform::Collider2D* other) {
    if (!event.empty() && other) event.raise(self, *other);
}
}  // namespace

void ColliderEventSystem::onTriggerEnter2D(platform::Collider2D& other) { raise(TriggerEntered, *this, &other); }
void ColliderEventSystem::onTriggerExit2D(platform::Collider2D& other) { raise(TriggerExited, *this, &other); }
void ColliderEventSystem::onCollisionEnter2D(const platform::Collision2D& c) { raise(ColliderEntered, *this, c.collider); }
void ColliderEventSystem::onCollisionExit2D(const platform::Collision2D& c) { raise(ColliderExited, *this, c.collider); }
