#pragma once
// The platform services layer: the work the platform does once before the application may use
// its services (on the desktop: making sure the data folders exist and can be written).
// Its initialisation runs on a thread of the engine (on which the engine is current; the engine
// waits for it when it ends) and reports on the frame thread. Each engine has its own layer.
// Frame thread only.

#include <exception>
#include <functional>
#include <memory>

#include "platform/routine/AsyncOperation.h"

namespace platform {

class ServicesLayer {
public:
    enum class State { Uninitialized, Initializing, Initialized, Failed };

    // The running engine's layer.
    static ServicesLayer& get();

    // Where the initialisation is.
    State state() const { return state_; }
    // The error of a failed initialisation.
    std::exception_ptr error() const { return error_; }

    // The work to run; it throws to report failure. Set by the program before start-up.
    void setInitializer(std::function<void()> work) { work_ = std::move(work); }

    // Starts the initialisation once; later calls return the same operation. The operation
    // turns done on the frame thread when the initialisation has ended either way.
    std::shared_ptr<const AsyncOperation> initializeAsync();

    // Deterministic runs (tests): the work runs on the frame thread and reports in the next
    // main-thread phase.
    void setRunInline(bool inlineRun) { inline_ = inlineRun; }

    // For tests: holds a started initialisation until release().
    void hold() { held_ = true; }
    // Lets a held initialisation report (at once when it has finished meanwhile).
    void release();
    // For tests: a state change after the initialisation (the layer re-initialising).
    void setState(State s) { state_ = s; }

private:
    void finish(std::exception_ptr error);

    State state_ = State::Uninitialized;
    std::exception_ptr error_;
    std::function<void()> work_;
    std::shared_ptr<AsyncOperation> operation_;
    bool held_ = false;
    bool inline_ = false;
    bool finishedWhileHeld_ = false;
    std::exception_ptr heldError_;
};

}  // namespace platform
