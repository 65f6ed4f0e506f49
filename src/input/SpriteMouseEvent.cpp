#include "input/SpriteMouseEvent.h"

#include "platform/scene/TypeRegistry.h"

PLATFORM_REGISTER_COMPONENT(SpriteMouseEvent)
