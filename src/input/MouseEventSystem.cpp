#include "input/MouseEventSystem.h"

