#include "platform/net/detail/CurlLibrary.h"

#include <atomic>
#include <mutex>
#include <stdexcept>

#include "platform/core/SharedLibrary.h"

#ifndef MAGAZINE_CURL_SONAME
#define MAGAZINE_CURL_SONAME "libcurl.so"
#endif

namespace platform::net::detail {

namespace {

struct Loaded {
    CurlLibrary api;
    bool ok = false;
    std::string why;
};

std::atomic<bool> loadedFlag{false};

Loaded load() {
    Loaded l;
    SharedLibrary lib(MAGAZINE_CURL_SONAME);
    if (!lib.opened()) {
        l.why = lib.why();
        return l;
    }
    CurlLibrary& a = l.api;
    bool ok = true;
    ok &= lib.resolve("curl_global_init", a.global_init);
    ok &= lib.resolve("curl_easy_init", a.easy_init);
    ok &= lib.resolve("curl_easy_setopt", a.easy_setopt);
    ok &= lib.resolve("curl_easy_getinfo", a.easy_getinfo);
    ok &= lib.resolve("curl_easy_cleanup", a.easy_cleanup);
    ok &= lib.resolve("curl_easy_strerror", a.easy_strerror);
    ok &= lib.resolve("curl_slist_append", a.slist_append);
    ok &= lib.resolve("curl_slist_free_all", a.slist_free_all);
    ok &= lib.resolve("curl_multi_init", a.multi_init);
    ok &= lib.resolve("curl_multi_setopt", a.multi_setopt);
    ok &= lib.resolve("curl_multi_add_handle", a.multi_add_handle);
    ok &= lib.resolve("curl_multi_remove_handle", a.multi_remove_handle);
    ok &= lib.resolve("curl_multi_perform", a.multi_perform);
    ok &= lib.resolve("curl_multi_info_read", a.multi_info_read);
    ok &= lib.resolve("curl_multi_poll", a.multi_poll);
    ok &= lib.resolve("curl_multi_wakeup", a.multi_wakeup);
    ok &= lib.resolve("curl_multi_cleanup", a.multi_cleanup);
    if (!ok) {
        l.why = lib.why();
        return l;
    }
    // Once per process, before the first handle; the library stays loaded for the rest of it.
    if (a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        l.why = "libcurl cannot start";
        return l;
    }
    l.ok = true;
    return l;
}

}  // namespace

const CurlLibrary& CurlLibrary::get() {
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] {
        loaded = load();
        loadedFlag.store(loaded.ok, std::memory_order_release);
    });
    if (!loaded.ok) throw std::runtime_error(loaded.why);
    return loaded.api;
}

bool CurlLibrary::loaded() { return loadedFlag.load(std::memory_order_acquire); }

}  // namespace platform::net::detail
