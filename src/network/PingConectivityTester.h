#pragma once
// The ping probe: one ICMP echo to an IPv4 address, polled once per frame on the frame thread;
// CONNECTED when the reply comes within TIMEOUT of real time, NOT_CONNECTED otherwise or when
// the system allows no ping. Never authoritative.

#include <memory>
#include <string>

#include "network/IConnectivityTest.h"

class PingConectivityTester : public IConnectivityTest,
                              public std::enable_shared_from_this<PingConectivityTester> {
public:
    static constexpr int TIMEOUT = 1000;

    explicit PingConectivityTester(std::string ip) : ip(std::move(ip)) {}

    std::string ip;
    bool IsAuthorititive() const override { return false; }
    ConnectivityStatus Result() const override { return result_; }
    platform::Routine DoTest() override;
    std::string target() const override { return ip; }

private:
    static platform::Routine run(std::shared_ptr<PingConectivityTester> self);
    void report(ConnectivityStatus status);

    ConnectivityStatus result_ = ConnectivityStatus::NOT_CHECKED;
};
