// The movie-playback baseline: the least a program on libmpv alone does to get every picture of a
// movie as RGB pixels in memory. It plays FILE untimed (as fast as it decodes) with the null
// sound output, renders each new picture through the software render API into one buffer of its
// own, and prints the CPU time it used from making the player to destroying it ("cpu SECONDS"),
// so the figure leaves out the process's start and its loading of the library.
// Built by scripts/bench against libmpv alone.
//
//   mpv_render_sw FILE

#include <mpv/client.h>
#include <mpv/render.h>
#include <sys/resource.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace {

std::mutex mutex;
std::condition_variable wake;
bool updated = false;

void onUpdate(void*) {
    {
        std::lock_guard lock(mutex);
        updated = true;
    }
    wake.notify_one();
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mpv_render_sw FILE\n");
        return 2;
    }
    const double start = cpuSeconds();
    mpv_handle* mpv = mpv_create();
    if (!mpv) return 1;
    for (auto [name, value] : {std::pair{"config", "no"}, {"terminal", "no"}, {"vo", "libmpv"}, {"hwdec", "no"},
                               {"ao", "null"}, {"ao-null-untimed", "yes"}, {"untimed", "yes"}, {"keep-open", "no"}})
        mpv_set_option_string(mpv, name, value);
    if (mpv_initialize(mpv) < 0) return 1;
    mpv_render_param create[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    mpv_render_context* render = nullptr;
    if (mpv_render_context_create(&render, mpv, create) < 0) return 1;
    mpv_render_context_set_update_callback(render, &onUpdate, nullptr);
    mpv_observe_property(mpv, 1, "dwidth", MPV_FORMAT_INT64);
    mpv_observe_property(mpv, 2, "dheight", MPV_FORMAT_INT64);
    const char* load[] = {"loadfile", argv[1], nullptr};
    mpv_command_async(mpv, 0, load);

    std::int64_t width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    std::size_t stride = 0;
    int pictures = 0;
    bool ended = false, failed = false;
    while (!ended) {
        while (mpv_event* e = mpv_wait_event(mpv, 0)) {
            if (e->event_id == MPV_EVENT_NONE) break;
            if (e->event_id == MPV_EVENT_PROPERTY_CHANGE) {
                auto* p = static_cast<mpv_event_property*>(e->data);
                if (p->format == MPV_FORMAT_INT64) (e->reply_userdata == 1 ? width : height) = *static_cast<std::int64_t*>(p->data);
            } else if (e->event_id == MPV_EVENT_END_FILE) {
                failed = static_cast<mpv_event_end_file*>(e->data)->reason != MPV_END_FILE_REASON_EOF;
                ended = true;
            }
        }
        {
            std::unique_lock lock(mutex);
            wake.wait_for(lock, std::chrono::milliseconds(10), [] { return updated; });
            updated = false;
        }
        if (!(mpv_render_context_update(render) & MPV_RENDER_UPDATE_FRAME) || width <= 0 || height <= 0) continue;
        // Rows a multiple of 64 bytes, mpv's fast path; the buffer is made once per size.
        const std::size_t rowBytes = (static_cast<std::size_t>(width) * 4 + 63) / 64 * 64;
        if (rowBytes != stride || pixels.size() != rowBytes * static_cast<std::size_t>(height)) {
            stride = rowBytes;
            pixels.resize(stride * static_cast<std::size_t>(height));
        }
        int size[2] = {static_cast<int>(width), static_cast<int>(height)};
        mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                                     {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>("rgb0")},
                                     {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                                     {MPV_RENDER_PARAM_SW_POINTER, pixels.data()},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        if (mpv_render_context_render(render, params) >= 0) ++pictures;
    }
    mpv_render_context_free(render);
    mpv_terminate_destroy(mpv);
    std::printf("cpu %.6f\npictures %d\n", cpuSeconds() - start, pictures);
    return failed ? 1 : 0;
}
