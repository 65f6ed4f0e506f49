#include "input/SpriteMouseEvent.h"

