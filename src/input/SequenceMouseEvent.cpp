#include "input/SequenceMouseEvent.h"

