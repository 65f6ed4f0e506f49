#pragma once
// Subscribers obtain the subscription component of the object they care about with
// GetOrAddComponent<MouseEventSystem>(object).

#include "platform/core/SceneObject.h"

namespace SceneObjectExtension {

// The object's first component of type T, added first when it has none.
template <class T>
T& GetOrAddComponent(platform::SceneObject& object) {
    return object.getOrAddComponent<T>();
}

}  // namespace SceneObjectExtension

using SceneObjectExtension::GetOrAddComponent;
