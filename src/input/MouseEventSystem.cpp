#include "input/MouseEventSystem.h"

#include "platform/scene/TypeRegistry.h"
