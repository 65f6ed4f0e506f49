#include "platform/net/detail/Transfer.h"

#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace platform::net::detail {

namespace {

// The folder of the system's trusted authorities, hashed for OpenSSL (Debian: ca-certificates).
// Given as the authority folder when a request names an extra authority file, since libcurl then
// no longer falls back to the system's defaults by itself.
constexpr const char* kSystemAuthorityDir = "/etc/ssl/certs";

void check(const CurlLibrary& curl, CURLcode code, const char* what) {
    if (code != CURLE_OK)
        throw std::runtime_error(std::string("libcurl refused ") + what + ": " + curl.easy_strerror(code));
}

// Only the end is cut: line break characters and spaces go, a trailing tab stays, and leading
// blanks are left to the caller.
std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

}  // namespace

Transfer::Transfer(RequestOptions options, std::shared_ptr<TransferShared> shared)
    : curl_(CurlLibrary::get()),
      options_(std::move(options)),
      shared_(std::move(shared)),
      lastActivity_(std::chrono::steady_clock::now()) {
    easy_ = curl_.easy_init();
    if (!easy_) throw std::runtime_error("libcurl cannot make a request");
    // A request refused while it is set up (a bad header, a negative range) gives back its handle
    // and headers here: no destructor runs for an object whose constructor threw.
    try {
        configure();
    } catch (...) {
        curl_.easy_cleanup(easy_);
        if (headers_) curl_.slist_free_all(headers_);
        throw;
    }
}

void Transfer::configure() {
    check(curl_, curl_.easy_setopt(easy_, CURLOPT_URL, options_.url.c_str()), "the address");
    curl_.easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_.easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    check(curl_, curl_.easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https"), "the protocols");
    check(curl_, curl_.easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"), "the protocols");
    curl_.easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, options_.followRedirects ? 1L : 0L);
    curl_.easy_setopt(easy_, CURLOPT_MAXREDIRS, 10L);
    curl_.easy_setopt(easy_, CURLOPT_USERAGENT, "magazine");

    // Verification is always on: peer certificate and host name.
    curl_.easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_.easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.extraAuthorityFile.empty()) {
        check(curl_, curl_.easy_setopt(easy_, CURLOPT_CAINFO, options_.extraAuthorityFile.c_str()),
              "the authority file");
        std::error_code ec;
        if (std::filesystem::is_directory(kSystemAuthorityDir, ec))
            curl_.easy_setopt(easy_, CURLOPT_CAPATH, kSystemAuthorityDir);
    }

    curl_.easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeoutMs));
    if (options_.totalTimeoutMs > 0)
        curl_.easy_setopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeoutMs));
    if (!options_.keepAlive) {
        curl_.easy_setopt(easy_, CURLOPT_FORBID_REUSE, 1L);
        curl_.easy_setopt(easy_, CURLOPT_FRESH_CONNECT, 1L);
        headers_ = curl_.slist_append(headers_, "Connection: close");
    }
    for (auto& [name, value] : options_.headers) {
        if (name.find_first_of(":\r\n") != std::string::npos ||
            value.find_first_of("\r\n") != std::string::npos)
            throw std::invalid_argument(
                "a request header may not hold a line break or a colon in its name: " + name);
        headers_ = curl_.slist_append(headers_, (name + ": " + value).c_str());
    }
    if (headers_) curl_.easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
    if (options_.method == RequestOptions::Method::Post) {
        curl_.easy_setopt(easy_, CURLOPT_POST, 1L);
        curl_.easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options_.body.size()));
        curl_.easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, options_.body.c_str());
    }
    if (options_.rangeStart) {
        if (*options_.rangeStart < 0) throw std::invalid_argument("a range must start at a byte >= 0");
        const std::string range = std::to_string(*options_.rangeStart) + "-";
        check(curl_, curl_.easy_setopt(easy_, CURLOPT_RANGE, range.c_str()), "the range");
    }
    // A streamed body goes to its sink in larger pieces: fewer writes for a long download.
    if (options_.bodySink) curl_.easy_setopt(easy_, CURLOPT_BUFFERSIZE, 256L * 1024L);
    curl_.easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_.easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_.easy_setopt(easy_, CURLOPT_PREREQFUNCTION, &Transfer::onConnected);
    curl_.easy_setopt(easy_, CURLOPT_PREREQDATA, this);
    curl_.easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_.easy_setopt(easy_, CURLOPT_HEADERDATA, this);
}

Transfer::~Transfer() {
    endSink();
    if (easy_) curl_.easy_cleanup(easy_);
    if (headers_) curl_.slist_free_all(headers_);
}

bool Transfer::beginSink() {
    if (!sinkBegun_) {
        sinkBegun_ = true;
        long status = 0;
        curl_.easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        try {
            sinkTakes_ = options_.bodySink->begin(status, responseHeaders_);
        } catch (...) {
            sinkTakes_ = true;
            sinkFailed_ = true;
        }
    }
    return sinkTakes_;
}

void Transfer::endSink() {
    if (!options_.bodySink || sinkEnded_) return;
    // Set before the call, so end runs at most once even if it throws. It can also run without a
    // begin, when a transfer fails before any body.
    sinkEnded_ = true;
    try {
        options_.bodySink->end();
    } catch (...) {
        sinkFailed_ = true;
    }
}

size_t Transfer::onBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t n = size * count;
    if (t->options_.bodySink && t->beginSink()) {
        bool ok = false;
        if (!t->sinkFailed_) {
            try {
                ok = t->options_.bodySink->write(
                    std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data), n));
            } catch (...) {
                ok = false;
            }
        }
        if (!ok) {
            t->sinkFailed_ = true;
            return 0;  // libcurl ends the transfer with a write error
        }
        t->sunk_ += static_cast<std::int64_t>(n);
        t->shared_->received.store(t->sunk_, std::memory_order_relaxed);
        return n;
    }
    if (t->options_.maxBodyBytes > 0 &&
        static_cast<std::int64_t>(t->body_.size() + n) > t->options_.maxBodyBytes) {
        t->tooLong_ = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    t->body_.append(data, n);
    t->shared_->received.store(static_cast<std::int64_t>(t->body_.size()), std::memory_order_relaxed);
    return n;
}

int Transfer::onConnected(void* self, char*, char*, int, int) {
    // A new or reused connection stands and the request is about to go out: the no-byte clock
    // starts now (not at the last look, which may lie a long pass over other transfers back).
    auto* t = static_cast<Transfer*>(self);
    t->connected_ = true;
    t->lastActivity_ = std::chrono::steady_clock::now();
    return CURL_PREREQFUNC_OK;
}

// libcurl passes one whole header line per call, without a terminating zero. "Content-Type:
// text/html" is split at the colon and loses the blank before its value; the empty line that ends
// the headers has no colon and is only counted.
size_t Transfer::onHeader(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    std::string_view line(data, size * count);
    t->headerBytes_ += static_cast<std::int64_t>(line.size());
    // The last status line wins: redirections and "100 Continue" come before the final one,
    // and so do their headers.
    if (line.starts_with("HTTP/")) {
        t->statusLine_ = trimmed(std::string(line));
        t->responseHeaders_.clear();
    } else if (auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
        std::string value = trimmed(std::string(line.substr(colon + 1)));
        std::size_t lead = value.find_first_not_of(" \t");
        t->responseHeaders_.emplace_back(std::string(line.substr(0, colon)),
                                         lead == std::string::npos ? std::string() : value.substr(lead));
    }
    return size * count;
}

bool Transfer::mustAbort(std::chrono::steady_clock::time_point now, std::chrono::steady_clock::time_point passBegan) {
    if (shared_->cancel.load() || (externalCancel && externalCancel->load())) {
        abort_ = Abort::Cancelled;
        return true;
    }
    curl_off_t down = 0, up = 0;
    curl_.easy_getinfo(easy_, CURLINFO_SIZE_DOWNLOAD_T, &down);
    curl_.easy_getinfo(easy_, CURLINFO_SIZE_UPLOAD_T, &up);
    std::int64_t count = static_cast<std::int64_t>(down + up) + headerBytes_;
    // Before the connection stands (also while the transfer waits for a free connection to its
    // host), the connect time-out governs and the no-byte clock does not run.
    if (!connected_) {
        lastCount_ = count;
        return false;
    }
    if (count != lastCount_) {
        lastCount_ = count;
        lastActivity_ = now;
        return false;
    }
    if (passBegan - lastActivity_ >= std::chrono::milliseconds(options_.noByteTimeoutMs)) {
        abort_ = Abort::Stalled;
        return true;
    }
    return false;
}

Response Transfer::finish(CURLcode code) {
    Response r;
    long status = 0;
    curl_.easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    // An answer without a body still reaches its sink (an empty file is a file).
    if (options_.bodySink && code == CURLE_OK && status > 0 && abort_ == Abort::None) beginSink();
    endSink();
    r.body = std::move(body_);
    r.status = status;
    r.headers = std::move(responseHeaders_);
    if (tooLong_ && abort_ != Abort::Cancelled) {
        r.outcome = Response::Outcome::ConnectionError;
        r.error = "the body is longer than " + std::to_string(options_.maxBodyBytes) + " bytes";
    } else if (sinkFailed_ && abort_ != Abort::Cancelled) {
        r.outcome = Response::Outcome::ConnectionError;
        r.error = options_.bodySink->failure();
    } else if (abort_ == Abort::Cancelled) {
        r.outcome = Response::Outcome::Cancelled;
        r.error = "Request aborted";
    } else if (abort_ == Abort::Stalled) {
        r.outcome = Response::Outcome::ConnectionError;
        r.error = "Request timeout: no data for " + std::to_string(options_.noByteTimeoutMs) + " ms";
    } else if (code != CURLE_OK) {
        r.outcome = Response::Outcome::ConnectionError;
        // libcurl's detailed message when it gave one ("Failed to connect to ... port 9 after 0 ms:
        // Couldn't connect to server"), else the code's text.
        std::string detail = errorBuffer_;
        r.error = detail.empty() ? curl_.easy_strerror(code) : detail;
    } else if (status >= 400) {
        r.outcome = Response::Outcome::ProtocolError;
        r.error = statusLine_.empty() ? "HTTP/1.1 " + std::to_string(status) : statusLine_;
    } else {
        r.outcome = Response::Outcome::Success;
    }
    return r;
}

}  // namespace platform::net::detail
