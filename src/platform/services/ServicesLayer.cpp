#include "platform/services/ServicesLayer.h"

#include "platform/core/Engine.h"
#include "platform/core/ModuleStates.h"

namespace platform {

namespace {
// The running engine's layer, or null when no engine runs (a report after the engine is gone).
ServicesLayer* instance() { return Engine::exists() ? Engine::current().context().find<ServicesLayer>() : nullptr; }
}  // namespace

void detail::makeServicesState(EngineContext& context) { context.emplace<ServicesLayer>(); }
const detail::ModuleStateMaker servicesState(detail::StateRank::Services, detail::makeServicesState);

ServicesLayer& ServicesLayer::get() { return currentContext().get<ServicesLayer>(); }

std::shared_ptr<const AsyncOperation> ServicesLayer::initializeAsync() {
    if (operation_) return operation_;
    operation_ = std::make_shared<AsyncOperation>();
    state_ = State::Initializing;
    auto work = work_;
    // The worker reports through the main-thread queue; the layer itself may be reset by then,
    // so the report checks that it is still the same initialisation.
    std::weak_ptr<AsyncOperation> op = operation_;
    std::weak_ptr<MainThread> mainThread = Engine::current().mainThread();
    auto run = [work, op, mainThread] {
        std::exception_ptr error;
        try {
            if (work) work();
        } catch (...) {
            error = std::current_exception();
        }
        if (auto mt = mainThread.lock())
            mt->post([op, error] {
                auto live = op.lock();
                if (live && instance() && instance()->operation_ == live) instance()->finish(error);
            });
    };
    if (inline_) run();
    else Engine::current().threads().start(std::move(run));
    return operation_;
}

void ServicesLayer::finish(std::exception_ptr error) {
    if (held_) {
        finishedWhileHeld_ = true;
        heldError_ = error;
        return;
    }
    error_ = error;
    state_ = error ? State::Failed : State::Initialized;
    operation_->complete();
}

void ServicesLayer::release() {
    held_ = false;
    if (finishedWhileHeld_) {
        finishedWhileHeld_ = false;
        finish(heldError_);
    }
}

}  // namespace platform
