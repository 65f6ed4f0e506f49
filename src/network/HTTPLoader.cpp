/*
 * Sends one web request as a frame routine and hands its outcome to the listeners of LoadComplete.
 * The constructor fixes the address, load passes a shared pointer to run, and run builds the
 * options, waits for the end and calls dispatchEvent.
 */
#include "network/HTTPLoader.h"

#include <stdexcept>

#include "network/CertHandlerManager.h"
#include "network/NetworkConfig.h"
#include "platform/core/Random.h"
#include "platform/net/NetSettings.h"

// The parameter joins an existing query with "&": "a?x=1" may become "a?x=1&r=57", while "a"
// becomes "a?r=57".
HTTPLoader::HTTPLoader(std::string address) : url(std::move(address)) {
    if (forceNoCache.get())
        url += (url.find('?') != std::string::npos ? "&r=" : "?r=") +
               std::to_string(platform::Random::instance().range(1, 10000));
}

HTTPLoader::HTTPLoader(std::string address, platform::net::FormFields data) : HTTPLoader(std::move(address)) {
    formData = std::move(data);
}

platform::Routine HTTPLoader::load() { return run(shared_from_this()); }

platform::Routine HTTPLoader::run(std::shared_ptr<HTTPLoader> self) {
    co_yield platform::waitEndOfFrame();
    // Form fields that are set but empty still give a GET.
    auto options = self->formData && !self->formData->empty()
                       ? platform::net::postFormRequest(self->url, *self->formData)
                       : platform::net::getRequest(self->url);
    const auto& config = NetworkConfig::current();
    options.connectTimeoutMs = config.connectTimeoutMs;
    options.noByteTimeoutMs = config.noByteTimeoutMs;
    options.bodySink = self->bodySink;
    options.rangeStart = self->rangeStart;
    CertHandlerManager::ApplyCertHandler(options);
    self->loader = platform::net::WebRequest::send(std::move(options));
    if (platform::net::NetSettings::current().settlesInFrame()) self->loader->settle();
    co_yield platform::waitFor(self->loader);
    co_yield platform::waitSeconds(0.5);
    // Listeners are looked for only after the waits, so one added meanwhile is still served; with
    // none, the body is not copied.
    if (self->LoadComplete.empty()) co_return;
    self->dispatchEvent(*self->loader);
}

void HTTPLoader::dispatchEvent(const platform::net::WebRequest& request) {
    const auto& r = request.response();
    platform::crypto::Bytes bytes(r.body.begin(), r.body.end());
    if (r.ok()) {
        LoadComplete.raise(*this, HTTPResult(r.body, "", std::move(bytes)));
    } else {
        std::optional<platform::crypto::Bytes> received;
        if (!r.body.empty()) received = std::move(bytes);
        // The error text is never empty here, because listeners tell failure from success by it.
        LoadComplete.raise(*this,
                           HTTPResult("", r.error.empty() ? "Request failed" : r.error, std::move(received)));
    }
}
