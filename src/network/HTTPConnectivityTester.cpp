#include "network/HTTPConnectivityTester.h"

#include "network/CertHandlerManager.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/WorkerThreads.h"

HTTPConnectivityTester::HTTPConnectivityTester(std::string url, bool IsAuthorititive)
    : url_(std::move(url)), _IsAuthorititive(IsAuthorititive) {}

platform::Routine HTTPConnectivityTester::DoTest() { return run(shared_from_this()); }

// The result is stored before the event is raised, so a handler that reads Result sees the new
// status.
void HTTPConnectivityTester::report(ConnectivityStatus status) {
    result_.store(status);
    TestComplete.raise(*this);
}

platform::Routine HTTPConnectivityTester::run(std::shared_ptr<HTTPConnectivityTester> self) {
    if (self->url_.empty()) {
        // The checker says once for all its probes which have no address.
        platform::Log::info("Connectivity probe without an address (no host set), counted as NOT_CONNECTED");
        self->report(ConnectivityStatus::NOT_CONNECTED);
        co_return;
    }
    auto options = platform::net::getRequest(self->url_);
    options.keepAlive = false;
    options.followRedirects = true;
    options.connectTimeoutMs = TIMEOUT;
    options.noByteTimeoutMs = TIMEOUT;
    options.totalTimeoutMs = TIMEOUT;
    CertHandlerManager::ApplyCertHandler(options);
    platform::net::WorkerThreads::current().start([self, options](const std::atomic<bool>& stop) {
        auto response = platform::net::HttpClient::perform(options, &stop);
        if (response.ok()) {
            self->report(ConnectivityStatus::CONNECTED);
        } else {
            // An unreachable probe is the normal answer of an offline machine: the checker says
            // once, as a warning, that the machine is offline; each probe's reason is detail.
            platform::Log::info("Connectivity probe " + self->url_ + ": " + response.error +
                                ", counted as NOT_CONNECTED");
            self->report(ConnectivityStatus::NOT_CONNECTED);
        }
    });
    co_yield platform::waitNextFrame();
}
