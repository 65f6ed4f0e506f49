#pragma once
// The pointer events an object can receive in a frame, in the order of their values.

#include <cstdint>
#include <string_view>

enum class MouseEventType : std::int32_t {
    CLICK = 0,         // the button was released over the object (right after UP)
    DOUBLE_CLICK = 1,  // a CLICK that the subscription turned into a double click
    OVER = 2,          // each processed frame the pointer stays over the same object
    ENTER = 3,         // the first processed frame the pointer is over the object
    DOWN = 4,          // the button went down this frame over the object
    PRESSED = 5,       // the button is held over the object (not in a DOWN or UP frame)
    UP = 6,            // the button came up this frame over the object
    EXIT = 7,          // the pointer left the object
};

// The value's name, as logs print it ("CLICK").
std::string_view mouseEventTypeName(MouseEventType type);
