/*
 * Settles the version state as OK on construction and, on request, replaces it with the result of
 * a download. CheckOnServer fetches the server's text, trims it, compares it with the installed
 * version and hands the outcome to finish. The state and the update URL are shared between
 * VersionCheck objects, while the done flag belongs to one object.
 */
#include "network/VersionCheck.h"

#include <charconv>
#include <vector>

#include "network/CertHandlerManager.h"
#include "network/NetworkConfig.h"
#include "platform/core/Log.h"
#include "platform/crypto/UriEscape.h"
#include "platform/net/WebRequest.h"
#include "startup/ProductConfig.h"

namespace {

// Each part must be a number to its last character: "1.2" gives {1, 2}, while "1..2", "1.2b",
// "1.-2" and a number too large for long give nothing.
std::optional<std::vector<long>> parseVersion(const std::string& text) {
    std::vector<long> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t dot = text.find('.', start);
        std::string_view part(text.data() + start, (dot == std::string::npos ? text.size() : dot) - start);
        long value = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() || value < 0)
            return std::nullopt;
        parts.push_back(value);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    return parts;
}

// Removes such things as a line end after the version; text of white space only becomes empty.
std::string trimmed(const std::string& s) {
    auto begin = s.find_first_not_of(" \t\r\n\v\f");
    if (begin == std::string::npos) return {};
    return s.substr(begin, s.find_last_not_of(" \t\r\n\v\f") - begin + 1);
}

bool isSet(const std::string& value) { return !value.empty() && value != "UNDEFINED"; }

}  // namespace

VersionCheck::VersionCheck(std::string currentVersion, std::optional<std::string> nameOnServer,
                           platform::Component* parent)
    : VersionFileName(nameOnServer.value_or("")),
      currentStandaloneVersion(std::move(currentVersion)),
      parent_(parent) {
    if (auto* config = ProductConfig::getInstance()) updateURL = config->UPDATE_URL;
    // No callback can be attached during construction, so this sets only the state and the flag.
    finish(VersionCheckState::OK);
}

void VersionCheck::finish(VersionCheckState state) {
    // A callback already reads the new State(), but IsDone() turns true only after it returns.
    currentState = state;
    if (VersionCheckComplete) VersionCheckComplete(state);
    m_IsDone = true;
}

std::optional<int> VersionCheck::compareVersions(const std::string& a, const std::string& b) {
    auto x = parseVersion(a), y = parseVersion(b);
    if (!x || !y) return std::nullopt;
    // Numbers are compared, not text: "1.10" against "1.9" differs at index 1, where 10 > 9 gives
    // 1. Positions missing from both are -1 on each side and count as equal.
    for (std::size_t i = 0; i < 4; ++i) {
        long p = i < x->size() ? (*x)[i] : -1, q = i < y->size() ? (*y)[i] : -1;
        if (p != q) return p < q ? -1 : 1;
    }
    return 0;
}

platform::Routine VersionCheck::CheckOnServer(std::shared_ptr<VersionCheck> self) {
    auto* config = ProductConfig::getInstance();
    if (!config || !isSet(config->VERSION_FILE_NAME) || !isSet(config->UPDATE_URL)) {
        platform::Log::warning("The version check needs VERSION_FILE_NAME and UPDATE_URL; it does not run.");
        co_return;
    }
    // Comes after the configuration test, so the early return leaves an earlier result standing.
    self->m_IsDone = false;
    currentState = VersionCheckState::CHECKING;
    // The file name is one path segment, whatever it holds.
    std::string url =
        NetworkConfig::address("http", NetworkConfig::current().versionServerHost,
                               "/VERSIONS/" + platform::crypto::uriEscapeDataString(self->VersionFileName));
    // Stands until a readable answer replaces it; an empty url skips the request and ends in the
    // warning at the bottom.
    VersionCheckState state = VersionCheckState::ERROR;
    if (!url.empty()) {
        auto options = platform::net::getRequest(url);
        options.connectTimeoutMs = NetworkConfig::current().connectTimeoutMs;
        options.noByteTimeoutMs = NetworkConfig::current().noByteTimeoutMs;
        CertHandlerManager::ApplyCertHandler(options);
        auto request = platform::net::WebRequest::send(std::move(options));
        // The coroutine sleeps here until the request ends; self, held by value, keeps the object
        // alive meanwhile.
        co_yield platform::waitFor(request);
        const auto& r = request->response();
        if (r.ok() && r.status == 200) {
            std::string server = trimmed(r.body);
            if (!server.empty()) {
                // The server's version goes first, so a positive order means it is newer: "1.3"
                // against an installed "1.2" gives 1.
                auto order = compareVersions(server, self->currentStandaloneVersion);
                if (order)
                    state = *order > 0 ? VersionCheckState::NEWER_ON_SERVER : VersionCheckState::OK;
                else
                    platform::Log::warning("The version server's answer is not a version: " +
                                           server.substr(0, 40));
            }
            self->finish(state);
            co_return;
        }
    }
    platform::Log::warning("Error during version check!");
    self->finish(state);
}
