#pragma once
// One HTTP exchange: what to send (RequestOptions) and what came back (Response).
//
// Certificates and host names of HTTPS servers are always verified against the system's trusted
// authorities; a request may add an authority file to them (a product's own server, a test CA),
// and nothing turns verification off. Only http and https are spoken, also after a redirection.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform::net {

using FormFields = std::vector<std::pair<std::string, std::string>>;
using Headers = std::vector<std::pair<std::string, std::string>>;

// Where a response body goes instead of memory (a download streamed to a file). It runs on the
// thread that runs the transfer (the engine's network thread, or the blocking client's caller),
// never on the frame thread, so it may block on the disk.
class BodySink {
public:
    virtual ~BodySink() = default;
    // The final answer's status and headers, before its first body byte (at the end when it has
    // none). True takes the body; false leaves it in the response as usual (an error page).
    virtual bool begin(long status, const Headers& headers) = 0;
    // Body bytes in order. False stops the transfer as a connection error with failure() as its
    // text (a full disk, more bytes than expected).
    virtual bool write(std::span<const std::uint8_t> bytes) = 0;
    // The transfer has ended, whatever the outcome; the sink makes its file durable and closes it
    // here. Called once, also when begin never was.
    virtual void end() {}
    virtual std::string failure() const { return "the body could not be stored"; }
};

struct RequestOptions {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;
    Headers headers;
    // The body of a POST, sent as given.
    std::string body;

    bool keepAlive = true;
    bool followRedirects = true;
    // Time to set up the connection (name lookup, TCP, TLS).
    int connectTimeoutMs = 10000;
    // The transfer fails when no byte arrives or leaves for this long.
    int noByteTimeoutMs = 30000;
    // The whole exchange's limit; 0 for none.
    int totalTimeoutMs = 0;
    // An extra PEM file of trusted authorities, trusted besides the system's.
    std::filesystem::path extraAuthorityFile;

    // Asks for the body from this byte on ("Range: bytes=N-"). A server that honours it answers
    // 206 with a Content-Range; one that does not answers 200 with the whole body.
    std::optional<std::int64_t> rangeStart;
    // Takes the body instead of Response::body; loaded-byte counts count what it was given.
    std::shared_ptr<BodySink> bodySink;
};

// A GET of url, with the other options at their defaults.
RequestOptions getRequest(std::string url);
// A POST of form fields, application/x-www-form-urlencoded.
RequestOptions postFormRequest(std::string url, const FormFields& fields);
// A POST of a raw body with the given headers.
RequestOptions postRequest(std::string url, std::string body, Headers headers);

// Form fields as an application/x-www-form-urlencoded body.
std::string encodeForm(const FormFields& fields);

struct Response {
    enum class Outcome {
        Success,          // an answer with a status below 400
        ConnectionError,  // no answer: name, connection, time-out, certificate, broken transfer
        ProtocolError,    // an answer with an HTTP error status (400 and above)
        Cancelled,        // the caller cancelled the request
    };
    Outcome outcome = Outcome::ConnectionError;
    // The final status code; 0 when no answer arrived.
    long status = 0;
    // The body bytes received, also for an error status or a transfer broken off mid-body.
    std::string body;
    // Empty on success; otherwise what went wrong, such as "HTTP/1.1 404 Not Found" or
    // "Could not connect to server: ...".
    std::string error;
    // The final answer's headers, in order, as sent.
    Headers headers;

    bool ok() const { return outcome == Outcome::Success; }
    // The first header of that name (any case); empty when there is none.
    std::string header(std::string_view name) const { return findHeader(headers, name); }
    static std::string findHeader(const Headers& headers, std::string_view name);
};

}  // namespace platform::net
