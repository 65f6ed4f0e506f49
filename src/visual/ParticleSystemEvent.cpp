#include "visual/ParticleSystemEvent.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Time.h"

platform::ParticleSystem* ParticleSystemEvent::attachedParticleSystem() {
    if (!pSystem) pSystem = sceneObject().getComponent<platform::ParticleSystem>();
    return pSystem.get();
}

void ParticleSystemEvent::ResetEvent() {
    dispatchedDone = false;
    ParticleSystemDone.removeAll();
}

void ParticleSystemEvent::onCreate() {
    // A system that waits to be played raises nothing before it has run.
    if (auto* system = attachedParticleSystem(); system && !system->playOnCreate) dispatchedDone = true;
}

void ParticleSystemEvent::update() {
    platform::ParticleSystem* system = attachedParticleSystem();
    if (!system) {
        if (!warnedMissing_)
            platform::Log::warning("ParticleSystemEvent on " + sceneObject().name() + " finds no ParticleSystem on its object.");
        warnedMissing_ = true;
        return;
    }
    if (system->isAlive()) dispatchedDone = false;  // a new run has begun
    if (maxLifeTime != -1) {
        const auto now = static_cast<float>(platform::Time::get().time());
        if (startTime == 0 && !system->isStopped()) startTime = now;
        if (now - startTime >= maxLifeTime) {
            if (!dispatchedDone) ParticleSystemDone.raise(this);
            dispatchedDone = true;
            startTime = 0;
            // Cut short: the particles go with the emission, or they would arm the watcher again
            // and raise a second done event when they die.
            system->stop(true, platform::ParticleStopBehavior::StopEmittingAndClear);
            return;
        }
    }
    if (!system->isAlive() && !system->isPaused() && !dispatchedDone) {
        ParticleSystemDone.raise(this);
        system->stop();
        dispatchedDone = true;
    }
}
