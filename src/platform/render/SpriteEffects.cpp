/*
 * Puts grey and icy looks on a scene object and takes them off, with one pair of templates serving
 * both kinds. Adding goes through getOrAddComponent, so a second add hands back the look already
 * there. Removing and asking walk the object's look components of the given type.
 */
#include "platform/render/SpriteEffects.h"

#include "platform/core/SceneObject.h"

namespace platform::SpriteEffects {

namespace {
template <class Look>
bool removeLook(SceneObject& object) {
    bool removed = false;
    // Destroyed at once, so the look is gone from this frame's picture and from has*().
    for (Look* look : object.getComponents<Look>()) {
        destroyImmediate(*look);
        removed = true;
    }
    return removed;
}

template <class Look>
bool hasLook(const SceneObject& object) {
    // A look that is still listed but no longer alive does not count.
    for (Look* look : object.getComponents<Look>())
        if (look->alive()) return true;
    return false;
}
}  // namespace

GrayscaleLook& addGrayscale(SceneObject& object) { return object.getOrAddComponent<GrayscaleLook>(); }
bool removeGrayscale(SceneObject& object) { return removeLook<GrayscaleLook>(object); }
bool hasGrayscale(const SceneObject& object) { return hasLook<GrayscaleLook>(object); }

FrozenLook& addFrozen(SceneObject& object) { return object.getOrAddComponent<FrozenLook>(); }
bool removeFrozen(SceneObject& object) { return removeLook<FrozenLook>(object); }
bool hasFrozen(const SceneObject& object) { return hasLook<FrozenLook>(object); }

void removeAll(SceneObject& object) {
    removeGrayscale(object);
    removeFrozen(object);
}

}  // namespace platform::SpriteEffects
