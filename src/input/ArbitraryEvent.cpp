/*
 * Raises Done with the component's own scene object when it has subscribers.
 */
#include "input/ArbitraryEvent.h"


void ArbitraryEvent::dispatchEvent() {
    if (!Done.empty()) Done.raise(sceneObject());
}
