#include "input/SequenceMouseEvent.h"

#include "platform/scene/TypeRegistry.h"

PLATFORM_REGISTER_COMPONENT(SequenceMouseEvent)
