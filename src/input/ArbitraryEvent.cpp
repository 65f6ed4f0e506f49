#include "input/ArbitraryEvent.h"

#include "platform/scene/TypeRegistry.h"

void ArbitraryEvent::dispatchEvent() {
    if (!Done.empty()) Done.raise(sceneObject());
}
