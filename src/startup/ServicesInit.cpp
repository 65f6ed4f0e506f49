/*
 * Starts the services layer in a routine while update polls the layer's state each frame. The
 * routine only begins the work and logs errors; update alone raises ServicesInitComplete,
 * measuring the wait from the time that start stored.
 */
#include "startup/ServicesInit.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ServicesLayer.h"

using platform::ServicesLayer;

void ServicesInit::start() {
    auto& engine = platform::Engine::current();
    if (auto& product = engine.scenes().product()) timeoutSeconds = product->number("servicesTimeoutSeconds", timeoutSeconds);
    startedAt_ = engine.time().realtimeSinceStartup();
    startRoutine(AwaitInitialisation(this));
}

platform::Routine ServicesInit::AwaitInitialisation(ServicesInit*) {
    std::shared_ptr<const platform::AsyncOperation> op;
    try {
        op = ServicesLayer::get().initializeAsync();
    } catch (...) {
        // A failed call ends only this routine; update still raises the event, at the latest when
        // the time runs out.
        platform::Log::exception(std::current_exception(), "Services initialisation");
        co_return;
    }
    co_yield platform::waitFor(op);
    if (auto error = ServicesLayer::get().error()) platform::Log::exception(error, "Services initialisation");
}

void ServicesInit::update() {
    if (dispatched) return;
    auto state = ServicesLayer::get().state();
    bool timedOut = platform::Engine::current().time().realtimeSinceStartup() - startedAt_ >= timeoutSeconds;
    // Started at 2.0 s with a limit of 10 s, a layer still initialising is waited for until the
    // clock reads 12.0 s.
    if (state == ServicesLayer::State::Initializing && !timedOut) return;
    // Set before the event is raised, so that a handler cannot cause a second raise.
    dispatched = true;
    if (state == ServicesLayer::State::Initializing)
        platform::Log::warning("The platform services did not report within " + std::to_string(timeoutSeconds) +
                               " s; going on without them.");
    ServicesInitComplete.raise(state == ServicesLayer::State::Initialized);
}
