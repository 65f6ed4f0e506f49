#include "input/NumberDisplayMouseEvent.h"

