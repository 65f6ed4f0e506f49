/*
 * Maps each event value to a fixed literal, so the returned view stays valid.
 */
#include "input/MouseEventType.h"

std::string_view mouseEventTypeName(MouseEventType type) {
    switch (type) {
        case MouseEventType::CLICK: return "CLICK";
        case MouseEventType::DOUBLE_CLICK: return "DOUBLE_CLICK";
        case MouseEventType::OVER: return "OVER";
        case MouseEventType::ENTER: return "ENTER";
        case MouseEventType::DOWN: return "DOWN";
        case MouseEventType::PRESSED: return "PRESSED";
        case MouseEventType::UP: return "UP";
        case MouseEventType::EXIT: return "EXIT";
    }
    // Reached only by a value outside the enumerators, such as 8 cast to the type.
    return "UNKNOWN";
}
