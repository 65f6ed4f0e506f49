#pragma once
// The sprite-effect kit: grey and icy looks put on scene objects and taken off again at run time.
//
//   platform::SpriteEffects::addGrayscale(wrongAnswer);     // greyed out
//   platform::SpriteEffects::removeGrayscale(wrongAnswer);  // if it has one
//   platform::SpriteEffects::addFrozen(rightAnswer);
//
// A look covers the sprite renderers of the object and of its children. Adding a look the
// object already has does nothing; removing one takes it off before the call returns.
// Frame thread only.

#include "platform/render/FrozenLook.h"
#include "platform/render/GrayscaleLook.h"

namespace platform {

class SceneObject;

namespace SpriteEffects {

// Puts the grey look on the object (the one it has, when it has one).
GrayscaleLook& addGrayscale(SceneObject& object);
// Takes the grey look off; false when the object had none.
bool removeGrayscale(SceneObject& object);
// Whether the object has the grey look.
bool hasGrayscale(const SceneObject& object);

// Puts the icy look on the object (the one it has, when it has one).
FrozenLook& addFrozen(SceneObject& object);
// Takes the icy look off; false when the object had none.
bool removeFrozen(SceneObject& object);
// Whether the object has the icy look.
bool hasFrozen(const SceneObject& object);

// Takes both looks off.
void removeAll(SceneObject& object);

}  // namespace SpriteEffects

}  // namespace platform
