#include "platform/net/detail/CurlLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <stdexcept>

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

template <class F>
bool resolve(void* handle, const char* name, F& out, std::string& why) {
    out = reinterpret_cast<F>(dlsym(handle, name));
    if (!out && why.empty()) why = std::string("it has no ") + name;
    return out != nullptr;
}

Loaded load() {
    Loaded l;
    // The name the build was linked against (the library's major version), so that an
    // incompatible libcurl is never picked up.
    void* handle = dlopen(MAGAZINE_CURL_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* e = dlerror();
        l.why = std::string("cannot load " MAGAZINE_CURL_SONAME ": ") + (e ? e : "unknown error");
        return l;
    }
    CurlLibrary& a = l.api;
    bool ok = true;
    ok &= resolve(handle, "curl_global_init", a.global_init, l.why);
    ok &= resolve(handle, "curl_easy_init", a.easy_init, l.why);
    ok &= resolve(handle, "curl_easy_setopt", a.easy_setopt, l.why);
    ok &= resolve(handle, "curl_easy_getinfo", a.easy_getinfo, l.why);
    ok &= resolve(handle, "curl_easy_cleanup", a.easy_cleanup, l.why);
    ok &= resolve(handle, "curl_easy_strerror", a.easy_strerror, l.why);
    ok &= resolve(handle, "curl_slist_append", a.slist_append, l.why);
    ok &= resolve(handle, "curl_slist_free_all", a.slist_free_all, l.why);
    ok &= resolve(handle, "curl_multi_init", a.multi_init, l.why);
    ok &= resolve(handle, "curl_multi_setopt", a.multi_setopt, l.why);
    ok &= resolve(handle, "curl_multi_add_handle", a.multi_add_handle, l.why);
    ok &= resolve(handle, "curl_multi_remove_handle", a.multi_remove_handle, l.why);
    ok &= resolve(handle, "curl_multi_perform", a.multi_perform, l.why);
    ok &= resolve(handle, "curl_multi_info_read", a.multi_info_read, l.why);
    ok &= resolve(handle, "curl_multi_poll", a.multi_poll, l.why);
    ok &= resolve(handle, "curl_multi_wakeup", a.multi_wakeup, l.why);
    ok &= resolve(handle, "curl_multi_cleanup", a.multi_cleanup, l.why);
    if (!ok) {
        l.why = MAGAZINE_CURL_SONAME " is not usable: " + l.why;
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
