#include "input/SpriteMouseEvent.h"

#include "platform/scene/TypeRegistry.h"
