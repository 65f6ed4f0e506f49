#pragma once
// A particle watcher that destroys its object at the end of the frame in which the effect is
// done: the star burst a game makes from a template and forgets. Other subscribers of the done
// event are called in the same raise, before the object goes.

#include "platform/routine/Routine.h"
#include "visual/ParticleSystemEvent.h"

class ParticleSystemCleaner : public ParticleSystemEvent {
    PLATFORM_COMPONENT(ParticleSystemCleaner)
public:
    // As the watcher's, then subscribes its own clean-up again.
    void ResetEvent() override;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Removes its object when its particle effect is over.");
        ParticleSystemEvent::describeFields(f);
    }

protected:
    void onCreate() override;

private:
    void subscribe();
    static platform::Routine cleanUp(platform::Ref<platform::SceneObject> object);
};
