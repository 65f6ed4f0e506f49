#include "input/NumberDisplayMouseEvent.h"

#include "platform/scene/TypeRegistry.h"
