#include "network/NetworkConfig.h"

#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/NetSettings.h"
#include "platform/resources/Product.h"
#include "platform/scene/SceneManager.h"

namespace {

// An empty optional means that the settings have not been loaded yet, as opposed to loaded with
// default values.
struct Slot {
    std::optional<NetworkConfig> config;
};

// A missing member and one of another type both give an empty text, which callers treat as not
// set.
std::string text(const nlohmann::ordered_json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

double number(const nlohmann::ordered_json& j, const char* key, double fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

// Members that are absent keep the defaults of NetworkConfig. Besides filling the result, this
// sets the extra authority file in NetSettings, a step that settings given through use do not
// take.
NetworkConfig fromProduct(const platform::Product& product) {
    NetworkConfig c;
    auto it = product.settings().find("network");
    if (it == product.settings().end() || !it->is_object()) return c;
    const auto& n = *it;
    c.versionServerHost = text(n, "versionServerHost");
    // An entry that is not a string becomes an empty host instead of being skipped, so the later
    // hosts keep their positions and still match their probes.
    if (auto hosts = n.find("connectivityProbeHosts"); hosts != n.end() && hosts->is_array())
        for (auto& h : *hosts) c.connectivityProbeHosts.push_back(h.is_string() ? h.get<std::string>() : "");
    c.connectivityDeadlineSeconds = number(n, "connectivityDeadlineSeconds", c.connectivityDeadlineSeconds);
    c.publisherSiteHost = text(n, "publisherSiteHost");
    c.loggingApiHost = text(n, "loggingApiHost");
    c.loggingKey = text(n, "loggingKey");
    c.loggingIV = text(n, "loggingIV");
    c.loggingSignatureSecret = text(n, "loggingSignatureSecret");
    // The setting is in seconds and the field in milliseconds: 2.5 becomes 2500. The default goes
    // through the same conversion, 10000 to 10.0 and back.
    c.connectTimeoutMs =
        static_cast<int>(number(n, "connectTimeoutSeconds", c.connectTimeoutMs / 1000.0) * 1000);
    c.noByteTimeoutMs =
        static_cast<int>(number(n, "noByteTimeoutSeconds", c.noByteTimeoutMs / 1000.0) * 1000);
    std::string authorities = text(n, "trustedAuthorityFile");
    if (!authorities.empty()) {
        if (platform::isSafeRelativePath(authorities))
            platform::net::NetSettings::current().extraAuthorityFile = product.dir() / authorities;
        else
            platform::Log::warning("network.trustedAuthorityFile must be a path inside the product folder: " +
                                   authorities);
    }
    return c;
}

// Letters, digits and ".-:[]" pass, so "h:80" and a bracketed IPv6 address are accepted, while
// "h/x" or "u@h" is refused. The unsigned char matters because isalnum is undefined for negative
// values.
bool isPlainHost(const std::string& host) {
    if (host.empty()) return false;
    for (unsigned char ch : host)
        if (!(std::isalnum(ch) || ch == '.' || ch == '-' || ch == ':' || ch == '[' || ch == ']'))
            return false;
    return true;
}

}  // namespace

NetworkConfig& NetworkConfig::current() {
    auto& slot = platform::currentContext().get<Slot>();
    if (!slot.config) {
        const platform::Product* product =
            platform::Engine::exists() ? platform::Engine::current().scenes().product().get() : nullptr;
        // Without an engine or a product the defaults are stored as well, and later calls return
        // them until use replaces them.
        slot.config = product ? fromProduct(*product) : NetworkConfig{};
    }
    return *slot.config;
}

bool NetworkConfig::isHost(const std::string& host) { return isPlainHost(host); }

void NetworkConfig::use(NetworkConfig config) {
    platform::currentContext().get<Slot>().config = std::move(config);
}

// The path is appended unchanged, so it must bring its own leading "/". Callers test for the empty
// result and then send nothing.
std::string NetworkConfig::address(const std::string& scheme, const std::string& host,
                                   const std::string& path) {
    if (!isPlainHost(host)) {
        if (!host.empty()) platform::Log::warning("Not a host name or address with a port: " + host);
        return {};
    }
    return scheme + "://" + host + path;
}
