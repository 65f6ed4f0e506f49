#include "network/ConnectivityChecker.h"

#include "platform/core/EngineOwned.h"
#include "platform/core/Log.h"

namespace {
platform::Event<ConnectivityStatus>& stateChanged() {
    return platform::EngineOwned<platform::Event<ConnectivityStatus>, ConnectivityChecker>{}.get();
}
}  // namespace

platform::Event<ConnectivityStatus>& ConnectivityChecker::StateChanged() { return stateChanged(); }

void ConnectivityChecker::publishStatus(ConnectivityStatus status) {
    status_ = status;
    platform::Log::info("ConnectivityChecker complete, status: " + platform::enumName(status));
    stateChanged().raise(status);
}
