#pragma once
// Marks an author's door (a button into the debug scene or the area-drawing tool, say): its
// object is switched off when it is created unless the program runs with --debug, so a child
// never sees it and no pointer or key reaches it.

#include "platform/core/Component.h"

class DebugOnly : public platform::Component {
    PLATFORM_COMPONENT(DebugOnly)
public:
    // Whether this run is an author's run (the program was started with --debug).
    static bool debugRun();

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Switches its object off unless the program runs with --debug: an author's door a child never sees.");
    }

protected:
    void onCreate() override;
};
