#pragma once
// The HTTP probe: a GET on a worker thread of its own, keep-alive off, within TIMEOUT; any
// answer the platform does not report as an error (redirections followed) is CONNECTED.
// Owned by a shared pointer, which its worker thread holds while it runs.

#include <atomic>
#include <memory>
#include <string>

#include "network/IConnectivityTest.h"

class HTTPConnectivityTester : public IConnectivityTest,
                               public std::enable_shared_from_this<HTTPConnectivityTester> {
public:
    static constexpr int TIMEOUT = 10000;

    // An empty url (no host set for the probe) reports NOT_CONNECTED at once.
    HTTPConnectivityTester(std::string url, bool IsAuthorititive);

    const std::string& url() const { return url_; }
    bool IsAuthorititive() const override { return _IsAuthorititive; }
    ConnectivityStatus Result() const override { return result_.load(); }
    platform::Routine DoTest() override;
    std::string target() const override { return url_; }

private:
    static platform::Routine run(std::shared_ptr<HTTPConnectivityTester> self);
    void report(ConnectivityStatus status);

    const std::string url_;
    const bool _IsAuthorititive;
    std::atomic<ConnectivityStatus> result_ = ConnectivityStatus::NOT_CHECKED;
};
