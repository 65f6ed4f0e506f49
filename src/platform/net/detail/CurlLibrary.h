#pragma once
// libcurl's entry points, internal to the network kit, loaded on the first request: the program
// starts without libcurl and the TLS, name-lookup and compression libraries it brings, and a
// machine whose libcurl cannot be loaded answers every request with a connection error instead
// of not starting at all.

#include <curl/curl.h>

#include <string>

namespace platform::net::detail {

struct CurlLibrary {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_setopt) multi_setopt = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;

    // The library, loaded and started (curl_global_init) on the first call from any thread;
    // later calls return at once. Throws std::runtime_error saying why when it cannot be loaded
    // or started (every later call throws the same).
    static const CurlLibrary& get();
    // Whether a call to get() has loaded it in this process.
    static bool loaded();
};

}  // namespace platform::net::detail
