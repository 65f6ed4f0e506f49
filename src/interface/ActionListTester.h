#pragma once
// An empty component with no behaviour (scenes of the play-list tests carry it as a marker).

#include "platform/core/Component.h"

class ActionListTester : public platform::Component {
    PLATFORM_COMPONENT(ActionListTester)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("A marker of the play-list test scenes; no behaviour.");
    }

};
