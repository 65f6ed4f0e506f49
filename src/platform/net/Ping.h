#pragma once
// An ICMP echo to an IPv4 address, through the unprivileged ICMP datagram socket where the
// system allows it (Linux: net.ipv4.ping_group_range). No raw socket and no external program;
// no name is looked up.

#include <chrono>
#include <string>

namespace platform::net {

class Ping {
public:
    // Sends one echo request to `ip` (dotted IPv4). Throws std::runtime_error when the address is
    // not one, or the system refuses the socket or the send.
    explicit Ping(const std::string& ip);
    ~Ping();
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    const std::string& ip() const { return ip_; }
    // Whether the echo reply has arrived; never blocks.
    bool isDone();

private:
    std::string ip_;
    int socket_ = -1;
    unsigned short sequence_ = 0;
    bool done_ = false;
};

}  // namespace platform::net
