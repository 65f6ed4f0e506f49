#include "network/ConnectivityChecker.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
platform::Event<ConnectivityStatus>& stateChanged() {
    static platform::Event<ConnectivityStatus> event;
    return event;
}
const bool registered = (platform::registerStaticReset([] {
                             ConnectivityChecker::resetState();
                             stateChanged().removeAll();
                         }),
                         true);
}  // namespace

platform::Event<ConnectivityStatus>& ConnectivityChecker::StateChanged() { return stateChanged(); }

void ConnectivityChecker::publishStatus(ConnectivityStatus status) {
    (void)registered;
    status_ = status;
    platform::Log::info("ConnectivityChecker complete, status: " + platform::enumName(status));
    stateChanged().raise(status);
}
