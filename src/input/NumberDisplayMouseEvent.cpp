#include "input/NumberDisplayMouseEvent.h"

#include "platform/scene/TypeRegistry.h"

PLATFORM_REGISTER_COMPONENT(NumberDisplayMouseEvent)
