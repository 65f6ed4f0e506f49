#include "platform/video/detail/MpvLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

#ifndef MAGAZINE_MPV_SONAME
#define MAGAZINE_MPV_SONAME "libmpv.so"
#endif

namespace platform::detail {

namespace {

struct Loaded {
    MpvLibrary api;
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
    // incompatible libmpv is never picked up.
    void* handle = dlopen(MAGAZINE_MPV_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* e = dlerror();
        l.why = std::string("cannot load " MAGAZINE_MPV_SONAME ": ") + (e ? e : "unknown error");
        return l;
    }
    MpvLibrary& a = l.api;
    bool ok = true;
    ok &= resolve(handle, "mpv_create", a.create, l.why);
    ok &= resolve(handle, "mpv_initialize", a.initialize, l.why);
    ok &= resolve(handle, "mpv_terminate_destroy", a.terminate_destroy, l.why);
    ok &= resolve(handle, "mpv_set_option_string", a.set_option_string, l.why);
    ok &= resolve(handle, "mpv_request_log_messages", a.request_log_messages, l.why);
    ok &= resolve(handle, "mpv_observe_property", a.observe_property, l.why);
    ok &= resolve(handle, "mpv_get_property", a.get_property, l.why);
    ok &= resolve(handle, "mpv_command_async", a.command_async, l.why);
    ok &= resolve(handle, "mpv_wait_event", a.wait_event, l.why);
    ok &= resolve(handle, "mpv_error_string", a.error_string, l.why);
    ok &= resolve(handle, "mpv_render_context_create", a.render_context_create, l.why);
    ok &= resolve(handle, "mpv_render_context_free", a.render_context_free, l.why);
    ok &= resolve(handle, "mpv_render_context_render", a.render_context_render, l.why);
    ok &= resolve(handle, "mpv_render_context_set_update_callback", a.render_context_set_update_callback, l.why);
    ok &= resolve(handle, "mpv_render_context_update", a.render_context_update, l.why);
    // The library stays loaded for the rest of the process: players may be made again at any time.
    l.ok = ok;
    if (!ok) l.why = MAGAZINE_MPV_SONAME " is not usable: " + l.why;
    return l;
}

}  // namespace

const MpvLibrary* MpvLibrary::get(std::string* why) {
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] {
        loaded = load();
        loadedFlag.store(loaded.ok, std::memory_order_release);
    });
    if (!loaded.ok) {
        if (why) *why = loaded.why;
        return nullptr;
    }
    return &loaded.api;
}

bool MpvLibrary::loaded() { return loadedFlag.load(std::memory_order_acquire); }

}  // namespace platform::detail
