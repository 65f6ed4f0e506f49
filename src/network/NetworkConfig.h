#pragma once
// The product's network settings: the servers the network services talk to, the connectivity
// probes' hosts, time-outs, and the remote logger's keys. Read from the "network" member of
// product.json when first asked for; tests set them directly.
//
//   "network": {
//     "versionServerHost": "127.0.0.1:9",           the version files and the first probe
//     "connectivityProbeHosts": ["...", x5],         hosts of the other five probes, in order
//     "connectivityDeadlineSeconds": 15,
//     "publisherSiteHost": "...",                     the remote-logging switch
//     "loggingApiHost": "...",                        where log batches go
//     "loggingKey": Base64 of 32 bytes, "loggingIV": Base64 of 16 bytes,
//     "loggingSignatureSecret": Base64 of 63 bytes,
//     "trustedAuthorityFile": "certs/ca.pem",         optional, inside the product folder
//     "connectTimeoutSeconds": 10, "noByteTimeoutSeconds": 30
//   }
//
// A host is a name or address with an optional port ("127.0.0.1:8080"); an empty host leaves
// what needs it off. No key is ever logged.

#include <string>
#include <vector>

class NetworkConfig {
public:
    // Whether the text is a host name or address with an optional port, as the settings take.
    static bool isHost(const std::string& host);
    // The connectivity check probes the version server and this many other hosts.
    static constexpr std::size_t kProbeHosts = 5;

    std::string versionServerHost;
    std::vector<std::string> connectivityProbeHosts;
    double connectivityDeadlineSeconds = 15;
    std::string publisherSiteHost;
    std::string loggingApiHost;
    std::string loggingKey;
    std::string loggingIV;
    std::string loggingSignatureSecret;
    int connectTimeoutMs = 10000;
    int noByteTimeoutMs = 30000;

    // The running engine's settings, loaded from its product on first use.
    static NetworkConfig& current();
    // Replaces the running engine's settings.
    static void use(NetworkConfig config);

    // scheme + "://" + host + path; empty when the host is empty or not a plain host[:port].
    static std::string address(const std::string& scheme, const std::string& host, const std::string& path);
};
