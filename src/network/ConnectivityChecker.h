#pragma once
// The published connectivity status. The checker that runs the probes and publishes its
// outcome builds on this.

#include "network/ConnectivityStatus.h"
#include "platform/core/EngineOwned.h"
#include "platform/core/Event.h"

class ConnectivityChecker {
public:
    static ConnectivityStatus Status() { return status_; }
    static platform::Event<ConnectivityStatus>& StateChanged();

    // Sets the status, logs it and raises StateChanged.
    static void publishStatus(ConnectivityStatus status);

    // Back to the state at process start, without publishing.
    static void resetState() { status_ = ConnectivityStatus::NOT_CHECKED; }

private:
    // The running engine's status.
    static inline platform::EngineOwned<ConnectivityStatus, ConnectivityChecker, ConnectivityStatus::NOT_CHECKED> status_;
};
