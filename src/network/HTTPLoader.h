#pragma once
// One web request of the application, a GET or a POST of form fields, run as a frame routine;
// its outcome is raised once through LoadComplete. A loader is used once and must be owned by
// a shared pointer while it loads:
//
//   auto loader = std::make_shared<HTTPLoader>(url);
//   loader->LoadComplete.add([](HTTPLoader&, const HTTPLoader::HTTPResult& r) { ... });
//   host.startRoutine(loader->load());

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/EngineOwned.h"
#include "platform/core/Event.h"
#include "platform/crypto/Bytes.h"
#include "platform/net/Request.h"
#include "platform/net/WebRequest.h"
#include "platform/routine/Routine.h"

class HTTPLoader : public std::enable_shared_from_this<HTTPLoader> {
public:
    struct HTTPResult {
        HTTPResult(std::string content, std::string error, std::optional<platform::crypto::Bytes> bytes)
            : content(std::move(content)), error(std::move(error)), bytes(std::move(bytes)) {}
        // The body as text; empty when the request failed.
        std::string content;
        // Empty when the request succeeded.
        std::string error;
        // The body as bytes, also a failed request's when one was received.
        std::optional<platform::crypto::Bytes> bytes;
    };
    using LoadCompleteListener = platform::Event<HTTPLoader&, const HTTPResult&>;

    // Every new loader adds a random query parameter to its address, so no cache answers.
    static inline platform::EngineOwned<bool, HTTPLoader> forceNoCache;

    LoadCompleteListener LoadComplete;
    // The form fields to POST; none for a GET.
    std::optional<platform::net::FormFields> formData;
    // Set before load(): where the body goes instead of memory (the result then holds no
    // bytes), and the byte from which it is asked for (a resumed download).
    std::shared_ptr<platform::net::BodySink> bodySink;
    std::optional<std::int64_t> rangeStart;

    explicit HTTPLoader(std::string address);
    HTTPLoader(std::string address, platform::net::FormFields data);

    // Runs the request and raises LoadComplete 0.5 s of game time after it has ended; the
    // caller starts it on a component of its choice. Never throws at the caller. In a
    // deterministic run (platform::net::NetSettings::settlesInFrame) the frame that sends the
    // request waits for its end, so the event falls on a fixed frame.
    platform::Routine load();
    // Bytes received so far; 0 before the request exists.
    std::int64_t loadedBytes() const { return loader ? loader->loadedBytes() : 0; }
    // The platform request, once it has been made (its status and headers once it is done).
    const std::shared_ptr<platform::net::WebRequest>& request() const { return loader; }
    // The address, with the cache parameter if one was added.
    const std::string& address() const { return url; }
    // Builds the result of a finished request and raises LoadComplete with it.
    void dispatchEvent(const platform::net::WebRequest& request);

private:
    static platform::Routine run(std::shared_ptr<HTTPLoader> self);

    std::string url;
    std::shared_ptr<platform::net::WebRequest> loader;
};
