/*
 * Binds libmpv's C functions at run time, so the program needs no link to it. One shared loader
 * object holds the library name and the function that fills the table; the static accessors both
 * go through it, so loaded() reports on the same library that get() hands out.
 */
#include "platform/video/detail/MpvLibrary.h"


#include "platform/core/SharedLibrary.h"

#ifndef MAGAZINE_MPV_SONAME
// Used only when the build does not define its own name.
#define MAGAZINE_MPV_SONAME "libmpv.so"
#endif

namespace platform::detail {

namespace {

bool fill(SharedLibrary& lib, MpvLibrary& a) {
    bool ok = true;
    // `&=` does not short-circuit: after a failed lookup the remaining ones still run, and one
    // missing name is enough to make the result false.
    ok &= lib.resolve("mpv_create", a.create);
    ok &= lib.resolve("mpv_initialize", a.initialize);
    ok &= lib.resolve("mpv_terminate_destroy", a.terminate_destroy);
    ok &= lib.resolve("mpv_set_option_string", a.set_option_string);
    ok &= lib.resolve("mpv_request_log_messages", a.request_log_messages);
    ok &= lib.resolve("mpv_observe_property", a.observe_property);
    ok &= lib.resolve("mpv_get_property", a.get_property);
    ok &= lib.resolve("mpv_command_async", a.command_async);
    ok &= lib.resolve("mpv_wait_event", a.wait_event);
    ok &= lib.resolve("mpv_error_string", a.error_string);
    ok &= lib.resolve("mpv_render_context_create", a.render_context_create);
    ok &= lib.resolve("mpv_render_context_free", a.render_context_free);
    ok &= lib.resolve("mpv_render_context_render", a.render_context_render);
    ok &= lib.resolve("mpv_render_context_set_update_callback", a.render_context_set_update_callback);
    ok &= lib.resolve("mpv_render_context_update", a.render_context_update);
    // The library stays loaded for the rest of the process: players may be made again at any time.
    return ok;
}

LazyLibrary<MpvLibrary> library(MAGAZINE_MPV_SONAME, fill);

}  // namespace

const MpvLibrary* MpvLibrary::get(std::string* why) { return library.get(why); }

bool MpvLibrary::loaded() { return library.loaded(); }

}  // namespace platform::detail
