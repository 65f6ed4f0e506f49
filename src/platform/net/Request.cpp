/*
 * Builds options for common requests, encodes form bodies and finds headers. A form request is a
 * raw POST whose body comes from encodeForm(). Options that a builder does not set keep their
 * defaults.
 */
#include "platform/net/Request.h"

#include "platform/crypto/UriEscape.h"

namespace platform::net {

RequestOptions getRequest(std::string url) {
    RequestOptions o;
    o.url = std::move(url);
    return o;
}

RequestOptions postFormRequest(std::string url, const FormFields& fields) {
    return postRequest(std::move(url), encodeForm(fields),
                       {{"Content-Type", "application/x-www-form-urlencoded"}});
}

RequestOptions postRequest(std::string url, std::string body, Headers headers) {
    RequestOptions o;
    o.method = RequestOptions::Method::Post;
    o.url = std::move(url);
    o.body = std::move(body);
    o.headers = std::move(headers);
    return o;
}

std::string Response::findHeader(const Headers& headers, std::string_view name) {
    // Folds ASCII letters only, whatever the locale: 'A' (65) becomes 'a' (97), and other bytes
    // must match exactly.
    auto lower = [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
    for (auto& [n, v] : headers) {
        if (n.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; same && i < n.size(); ++i) same = lower(n[i]) == lower(name[i]);
        if (same) return v;
    }
    return {};
}

std::string encodeForm(const FormFields& fields) {
    std::string out;
    for (auto& [name, value] : fields) {
        // Fields a=1 and b=2 give "a=1&b=2". Each field adds at least "=", so the separator is
        // right even after an empty first field.
        if (!out.empty()) out += '&';
        out += crypto::uriEscapeDataString(name) + "=" + crypto::uriEscapeDataString(value);
    }
    return out;
}

}  // namespace platform::net
