#pragma once
// Watches the particle system of its object and raises ParticleSystemDone once per run, when
// the effect has finished or has been cut short after maxLifeTime seconds.
//
// A run: armed while the system is alive; done when the event has been raised and the system
// stopped. A system that plays again arms the watcher again.

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

class ParticleSystemEvent : public platform::Component {
    PLATFORM_COMPONENT(ParticleSystemEvent)
public:
    using ParticlySystemDoneDelegate = std::function<void(ParticleSystemEvent* target)>;
    // Raised with this watcher once per run, when the effect is over.
    platform::Event<ParticleSystemEvent*> ParticleSystemDone;

    // Seconds after which the effect is cut short; -1: no limit.
    float maxLifeTime = -1;
    // Game time at which the timed effect started; 0: not started.
    float startTime = 0;
    // The done event has been raised for the current run.
    bool dispatchedDone = false;

    // The particle system of the object, looked up on first use (null when it has none).
    platform::ParticleSystem* attachedParticleSystem();
    // Clears dispatchedDone and removes every subscriber.
    virtual void ResetEvent();

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Says when its object's particle effect is over.");
        f.field("maxLifeTime", &ParticleSystemEvent::maxLifeTime)
            .note("seconds after which the effect is cut");
    }

protected:
    void onCreate() override;
    void update() override;

private:
    platform::Ref<platform::ParticleSystem> pSystem;
    bool warnedMissing_ = false;
};
