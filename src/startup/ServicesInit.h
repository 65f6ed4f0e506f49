#pragma once
// Gates the start-up on the platform services layer: raises ServicesInitComplete once, from the
// first frame after the layer has left its initialising state, or when the wait has run out.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/routine/Routine.h"

class ServicesInit : public platform::Component {
    PLATFORM_COMPONENT(ServicesInit)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("Made by the system at start-up: waits for the platform's services; a scene does not name it.");
    }

    // True when the services layer reached its initialised state.
    platform::Event<bool> ServicesInitComplete;
    bool dispatched = false;

    // How long the start-up waits for the layer (product setting "servicesTimeoutSeconds").
    double timeoutSeconds = 10.0;

protected:
    void start() override;
    void update() override;

private:
    static platform::Routine AwaitInitialisation(ServicesInit* self);
    double startedAt_ = 0;
};
