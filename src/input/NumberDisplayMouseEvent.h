#pragma once
// The pointer subscription whose handlers receive the object's number display.

#include "input/GenericMouseEvent.h"
#include "visual/ObjectSequenceNumberDisplay.h"

class NumberDisplayMouseEvent : public GenericMouseEvent<ObjectSequenceNumberDisplay> {
    PLATFORM_COMPONENT(NumberDisplayMouseEvent)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("The pointer subscription that hands over the object's number display.");
        f.field("hasDoubleClick", &NumberDisplayMouseEvent::hasDoubleClick);
    }
};
