#include "platform/video/detail/MpvSession.h"

#include "platform/core/Engine.h"
#include "platform/video/detail/MpvLibrary.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace platform::detail {

namespace {

// The loaded library; only called once a player has been made, so it is there.
const MpvLibrary& api() { return *MpvLibrary::get(); }

void set(mpv_handle* mpv, const char* name, const std::string& value) {
    api().set_option_string(mpv, name, value.c_str());
}

std::string number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    return buf;
}

}  // namespace

MpvSession::MpvSession(MpvOptions options) : options_(std::move(options)) {
    worker_ = std::thread(Engine::bindCurrent([this] { run(); }));
}

MpvSession::~MpvSession() {
    {
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void MpvSession::waitStarted() {
    std::unique_lock lock(mutex_);
    // A failed start also sets started_, so this returns then too, and startError() tells the two
    // apart.
    rendered_.wait(lock, [this] { return started_.load(std::memory_order_acquire); });
}

void MpvSession::onUpdate(void* self) {
    // mpv's thread: no mpv call may be made here, only the worker woken.
    auto* s = static_cast<MpvSession*>(self);
    {
        std::lock_guard lock(s->mutex_);
        s->updatePending_ = true;
    }
    s->wake_.notify_all();
}

void MpvSession::run() {
    std::string error;
    const MpvLibrary* library = MpvLibrary::get(&error);
    mpv_handle* mpv = library ? library->create() : nullptr;
    if (!library) {
        // `error` says why the library cannot be loaded
    } else if (!mpv) {
        error = "the video player cannot be made";
    } else {
        // Only what this movie needs: no user configuration, scripts, key bindings or
        // on-screen display, and no helper programs for web addresses.
        set(mpv, "config", "no");
        set(mpv, "terminal", "no");
        set(mpv, "load-scripts", "no");
        set(mpv, "ytdl", "no");
        set(mpv, "input-default-bindings", "no");
        set(mpv, "input-vo-keyboard", "no");
        set(mpv, "osc", "no");
        set(mpv, "osd-level", "0");
        set(mpv, "sub-auto", "no");
        set(mpv, "audio-file-auto", "no");
        set(mpv, "vo", "libmpv");
        set(mpv, "hwdec", "no");
        set(mpv, "hr-seek", "yes");
        set(mpv, "network-timeout", "10");
        // Streamed movies are fetched only from servers whose certificate checks out.
        set(mpv, "tls-verify", "yes");
        if (!options_.authorityFile.empty()) set(mpv, "tls-ca-file", options_.authorityFile);
        if (!options_.audio || options_.stepped) {
            set(mpv, "ao", "null");
            if (options_.untimed) set(mpv, "ao-null-untimed", "yes");
        }
        if (options_.untimed) set(mpv, "untimed", "yes");
        // A stepped movie is silent: no sound is decoded at all.
        if (options_.stepped) set(mpv, "aid", "no");
        // It waits paused until it is told to play.
        set(mpv, "pause", "yes");
        set(mpv, "keep-open", options_.stepped ? "always" : "no");
        set(mpv, "volume", number(options_.volume * 100));
        api().request_log_messages(mpv, "error");
        // The picture's size comes with the events: the worker never asks the player for it,
        // which would wait on the player while the player waits for the worker's drawing.
        api().observe_property(mpv, 1, "dwidth", MPV_FORMAT_INT64);
        api().observe_property(mpv, 2, "dheight", MPV_FORMAT_INT64);
        // The frame thread reads these from the events too, never waiting on the player.
        api().observe_property(mpv, 3, "time-pos", MPV_FORMAT_DOUBLE);
        api().observe_property(mpv, 4, "duration", MPV_FORMAT_DOUBLE);
        if (api().initialize(mpv) < 0) {
            error = "the video player cannot start";
        } else {
            mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
                                         {MPV_RENDER_PARAM_INVALID, nullptr}};
            if (api().render_context_create(&render_, mpv, params) < 0) {
                error = "the video player cannot draw";
                render_ = nullptr;
            } else {
                api().render_context_set_update_callback(render_, &MpvSession::onUpdate, this);
                const char* load[] = {"loadfile", options_.source.c_str(), nullptr};
                api().command_async(mpv, 0, load);
            }
        }
    }
    {
        std::lock_guard lock(mutex_);
        mpv_ = error.empty() ? mpv : nullptr;
        startError_ = error;
        started_.store(true, std::memory_order_release);
    }
    rendered_.notify_all();

    while (mpv_) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] {
            return quit_ || updatePending_ || renderRequested_ > renderDone_ || (frameWaiting_ && width_ > 0 && height_ > 0);
        });
        if (quit_) break;
        const bool update = std::exchange(updatePending_, false);
        const std::uint64_t request = renderRequested_;
        lock.unlock();
        if (update && (api().render_context_update(render_) & MPV_RENDER_UPDATE_FRAME)) {
            lock.lock();
            frameWaiting_ = true;
            lock.unlock();
        }
        // Every new frame is drawn at once (the player waits for that before it goes on), as
        // soon as its size is known; stepped, the frame thread asks for one more once its seek
        // is done.
        lock.lock();
        const bool draw = (frameWaiting_ || request > renderDone_) && width_ > 0 && height_ > 0;
        if (draw) frameWaiting_ = false;
        lock.unlock();
        if (draw) renderOnce();
        lock.lock();
        renderDone_ = std::max(renderDone_, request);
        lock.unlock();
        rendered_.notify_all();
    }
    if (render_) api().render_context_free(render_);
    if (mpv) api().terminate_destroy(mpv);
}

void MpvSession::renderOnce() {
    std::int64_t w = 0, h = 0;
    OpaquePixels target;
    {
        std::lock_guard lock(mutex_);
        w = width_;
        h = height_;
        if (spare_.width == w && spare_.height == h) target = std::move(spare_);
    }
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return;
    // Straight into the words a texture is drawn from, in their order: no fill, no copy.
    if (target.empty()) target = OpaquePixels::make(static_cast<int>(w), static_cast<int>(h));
    static const char* const kFormat = std::endian::native == std::endian::little ? "bgr0" : "0rgb";
    std::size_t stride = static_cast<std::size_t>(w) * 4;
    int size[2] = {static_cast<int>(w), static_cast<int>(h)};
    mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                                 {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>(kFormat)},
                                 {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                                 {MPV_RENDER_PARAM_SW_POINTER, target.words.get()},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    if (api().render_context_render(render_, params) < 0) {
        std::lock_guard lock(mutex_);
        if (spare_.empty()) spare_ = std::move(target);
        return;
    }
    std::lock_guard lock(mutex_);
    // A picture the frame thread did not take is overtaken: its buffer is the next one's.
    if (!picture_.empty() && spare_.empty()) spare_ = std::move(picture_);
    picture_ = std::move(target);
    ++pictureSerial_;
}

MpvEvent MpvSession::nextEvent(double timeout) {
    if (!mpv_) return {};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    for (;;) {
        mpv_event* e = api().wait_event(mpv_, timeout);
        switch (e->event_id) {
            case MPV_EVENT_NONE: return {};
            case MPV_EVENT_LOG_MESSAGE: {
                auto* m = static_cast<mpv_event_log_message*>(e->data);
                lastErrorText_ = m->text ? m->text : "";
                while (!lastErrorText_.empty() && (lastErrorText_.back() == '\n' || lastErrorText_.back() == ' '))
                    lastErrorText_.pop_back();
                break;
            }
            case MPV_EVENT_PROPERTY_CHANGE: {
                auto* p = static_cast<mpv_event_property*>(e->data);
                if (p->format == MPV_FORMAT_DOUBLE && p->data) {
                    (e->reply_userdata == 3 ? seenPosition_ : seenDuration_) = *static_cast<double*>(p->data);
                } else if (p->format == MPV_FORMAT_INT64 && p->data) {
                    std::int64_t v = *static_cast<std::int64_t*>(p->data);
                    {
                        std::lock_guard lock(mutex_);
                        (e->reply_userdata == 1 ? width_ : height_) = v;
                    }
                    wake_.notify_all();
                }
                break;
            }
            case MPV_EVENT_FILE_LOADED: return {MpvEvent::Kind::Loaded, {}};
            case MPV_EVENT_PLAYBACK_RESTART: return {MpvEvent::Kind::Restarted, {}};
            case MPV_EVENT_END_FILE: {
                auto* end = static_cast<mpv_event_end_file*>(e->data);
                if (end->reason == MPV_END_FILE_REASON_EOF) return {MpvEvent::Kind::Ended, {}};
                if (end->reason == MPV_END_FILE_REASON_ERROR) {
                    std::string why = api().error_string(end->error);
                    if (!lastErrorText_.empty()) why += " (" + lastErrorText_ + ")";
                    return {MpvEvent::Kind::Failed, why};
                }
                break;  // stopped or replaced: asked for
            }
            default: break;
        }
        // Not one the caller waits for: wait on for what is left of the time.
        if (timeout > 0)
            timeout = std::max(0.0, std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count());
    }
}

void MpvSession::setPause(bool paused) {
    if (!mpv_) return;
    const char* cmd[] = {"set", "pause", paused ? "yes" : "no", nullptr};
    api().command_async(mpv_, 0, cmd);
}

void MpvSession::seek(double seconds) {
    if (!mpv_) return;
    std::string t = number(seconds);
    const char* cmd[] = {"seek", t.c_str(), "absolute+exact", nullptr};
    api().command_async(mpv_, 0, cmd);
}

void MpvSession::setVolume(double volume) {
    if (!mpv_) return;
    std::string v = number(volume * 100);
    const char* cmd[] = {"set", "volume", v.c_str(), nullptr};
    api().command_async(mpv_, 0, cmd);
}

void MpvSession::stop() {
    if (!mpv_) return;
    const char* cmd[] = {"stop", nullptr};
    api().command_async(mpv_, 0, cmd);
}

double MpvSession::duration() {
    double d = 0;
    if (!mpv_ || api().get_property(mpv_, "duration", MPV_FORMAT_DOUBLE, &d) < 0) return 0;
    return d;
}

double MpvSession::framesPerSecond() {
    double f = 0;
    if (!mpv_ || api().get_property(mpv_, "container-fps", MPV_FORMAT_DOUBLE, &f) < 0) return 0;
    return f;
}


OpaquePixels MpvSession::takePicture() {
    std::lock_guard lock(mutex_);
    if (pictureSerial_ == pictureTaken_ || picture_.empty()) return {};
    pictureTaken_ = pictureSerial_;
    return std::move(picture_);
}

bool MpvSession::waitForPicture(double timeout) {
    if (!mpv_) return false;
    std::unique_lock lock(mutex_);
    return rendered_.wait_for(lock, std::chrono::duration<double>(timeout),
                              [&] { return pictureSerial_ != pictureTaken_ && !picture_.empty(); });
}

void MpvSession::recycle(OpaquePixels pixels) {
    std::lock_guard lock(mutex_);
    if (spare_.empty()) spare_ = std::move(pixels);
}

bool MpvSession::renderNow(double timeout) {
    if (!mpv_) return false;
    std::unique_lock lock(mutex_);
    const std::uint64_t serial = pictureSerial_;
    const std::uint64_t request = ++renderRequested_;
    wake_.notify_all();
    rendered_.wait_for(lock, std::chrono::duration<double>(timeout), [&] { return renderDone_ >= request; });
    // Judged by the serial, not by the wait: a request can be finished without a picture, when the
    // size is unknown or the drawing failed.
    return pictureSerial_ != serial;
}

}  // namespace platform::detail
