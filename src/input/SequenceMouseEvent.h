#pragma once
// The pointer subscription whose handlers receive the object's object sequence: the answer
// objects of the mini-games.

#include "input/GenericMouseEvent.h"
#include "visual/ObjectSequence.h"

class SequenceMouseEvent : public GenericMouseEvent<ObjectSequence> {
    PLATFORM_COMPONENT(SequenceMouseEvent)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("The pointer subscription that hands over the object's object sequence.");
        f.field("hasDoubleClick", &SequenceMouseEvent::hasDoubleClick);
    }
};
