#include "input/MouseEventSystem.h"

#include "platform/scene/TypeRegistry.h"

PLATFORM_REGISTER_COMPONENT(MouseEventSystem)
