#pragma once
// One HTTP exchange: what to send (RequestOptions) and what came back (Response).
//
// Certificates and host names of HTTPS servers are always verified against the system's trusted
// authorities; a request may add an authority file to them (a product's own server, a test CA),
// and nothing turns verification off. Only http and https are spoken, also after a redirection.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace platform::net {

using FormFields = std::vector<std::pair<std::string, std::string>>;
using Headers = std::vector<std::pair<std::string, std::string>>;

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

    bool ok() const { return outcome == Outcome::Success; }
};

}  // namespace platform::net
