/*
 * Sends one ICMP echo request on construction and lets the owner poll for the reply. A constructed
 * object holds an open socket until its destructor. isDone() reads through the waiting datagrams
 * until one matches the request, and remembers that it did.
 */
#include "platform/net/Ping.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace platform::net {

Ping::Ping(const std::string& ip) : ip_(ip) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    if (inet_pton(AF_INET, ip.c_str(), &to.sin_addr) != 1)
        throw std::runtime_error("not an IPv4 address: " + ip);
    // The kernel's unprivileged ICMP socket fills in the identifier and the checksum.
    socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (socket_ < 0)
        throw std::runtime_error(std::string("the system allows no unprivileged ICMP socket: ") +
                                 std::strerror(errno));
    icmphdr echo{};
    echo.type = ICMP_ECHO;
    // The sequence becomes 1 and travels in network byte order, hence the ntohs when replies are
    // compared.
    echo.un.echo.sequence = htons(++sequence_);
    if (::sendto(socket_, &echo, sizeof echo, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0) {
        // Saved first, since close may overwrite errno. The socket is closed by hand because the
        // destructor does not run for a constructor that throws.
        int err = errno;
        ::close(socket_);
        socket_ = -1;
        throw std::runtime_error(std::string("the echo request cannot be sent: ") + std::strerror(err));
    }
}

Ping::~Ping() {
    if (socket_ >= 0) ::close(socket_);
}

bool Ping::isDone() {
    if (done_) return true;
    unsigned char buffer[512];
    for (;;) {
        ssize_t n = ::recv(socket_, buffer, sizeof buffer, MSG_DONTWAIT);
        // An empty queue and a receive error both read as "not yet".
        if (n < 0) return false;
        // Datagrams too short for a header are passed over; copying the header out avoids a
        // misaligned read from the byte buffer.
        if (static_cast<std::size_t>(n) >= sizeof(icmphdr)) {
            icmphdr reply;
            std::memcpy(&reply, buffer, sizeof reply);
            if (reply.type == ICMP_ECHOREPLY && ntohs(reply.un.echo.sequence) == sequence_)
                return done_ = true;
        }
    }
}

}  // namespace platform::net
