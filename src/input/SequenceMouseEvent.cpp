#include "input/SequenceMouseEvent.h"

#include "platform/scene/TypeRegistry.h"
