#pragma once
// libmpv's entry points, internal to the video kit, loaded on the first movie: the program
// starts without the video player and the two hundred libraries it brings, and a machine whose
// libmpv cannot be loaded plays no movie (the movie reports an open error) instead of not
// starting at all.

#include <mpv/client.h>
#include <mpv/render.h>

#include <string>

namespace platform::detail {

struct MpvLibrary {
    decltype(&::mpv_create) create = nullptr;
    decltype(&::mpv_initialize) initialize = nullptr;
    decltype(&::mpv_terminate_destroy) terminate_destroy = nullptr;
    decltype(&::mpv_set_option_string) set_option_string = nullptr;
    decltype(&::mpv_request_log_messages) request_log_messages = nullptr;
    decltype(&::mpv_observe_property) observe_property = nullptr;
    decltype(&::mpv_get_property) get_property = nullptr;
    decltype(&::mpv_command_async) command_async = nullptr;
    decltype(&::mpv_wait_event) wait_event = nullptr;
    decltype(&::mpv_error_string) error_string = nullptr;
    decltype(&::mpv_render_context_create) render_context_create = nullptr;
    decltype(&::mpv_render_context_free) render_context_free = nullptr;
    decltype(&::mpv_render_context_render) render_context_render = nullptr;
    decltype(&::mpv_render_context_set_update_callback) render_context_set_update_callback = nullptr;
    decltype(&::mpv_render_context_update) render_context_update = nullptr;

    // The library, loaded on the first call from any thread (later calls return at once); null
    // when it cannot be loaded, with why in `why` when given.
    static const MpvLibrary* get(std::string* why = nullptr);
    // Whether a call to get() has loaded it in this process.
    static bool loaded();
};

}  // namespace platform::detail
