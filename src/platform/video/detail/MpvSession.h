#pragma once
// One movie in libmpv, internal to the video kit: a worker thread makes the player, renders its
// pictures through the software render API and finally destroys it, so that nothing that can
// block for long runs on the frame thread. The frame thread sends commands (which never wait)
// and takes the player's events without waiting.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/render/Texture.h"

struct mpv_handle;
struct mpv_render_context;

namespace platform::detail {

struct MpvOptions {
    std::string source;         // a file path or an http(s) address
    bool audio = false;         // sound through mpv's own output; else none
    bool untimed = false;       // as fast as it decodes (tests, benchmarks)
    bool stepped = false;       // paused, moved by exact seeks (repeatable runs)
    double volume = 1;          // 0..1
    std::string authorityFile;  // PEM file of trusted authorities for https
};

// What the frame thread learns from the player's events.
struct MpvEvent {
    enum class Kind { None, Loaded, Restarted, Ended, Failed };
    Kind kind = Kind::None;
    std::string error;  // Failed: why
};

class MpvSession {
public:
    explicit MpvSession(MpvOptions options);
    // Asks the worker to destroy the player and waits for it.
    ~MpvSession();
    MpvSession(const MpvSession&) = delete;
    MpvSession& operator=(const MpvSession&) = delete;

    // Whether the worker has made the player (or failed to). Frame thread.
    bool started() const { return started_.load(std::memory_order_acquire); }
    // Waits until started(). Frame thread (repeatable runs).
    void waitStarted();
    // Why the player could not be made, if it could not.
    const std::string& startError() const { return startError_; }

    // The next event, without waiting (timeout 0), or with a wait of up to `timeout` seconds.
    MpvEvent nextEvent(double timeout = 0);

    // Commands; they never wait for mpv. No-ops before started().
    void setPause(bool paused);
    void seek(double seconds);  // absolute, exact
    void setVolume(double volume);
    void stop();

    // Properties asked of the player once the file is loaded (this waits for the player); 0 when
    // unknown.
    double duration();
    double framesPerSecond();
    // The position and the length as the player's events last told them (no wait); 0 before.
    double seenPosition() const { return seenPosition_; }
    double seenDuration() const { return seenDuration_; }

    // The newest rendered picture, if one came since the last call (else empty). Frame thread.
    OpaquePixels takePicture();
    // Waits up to `timeout` seconds for a picture that takePicture() has not given yet; whether
    // one is there. Frame thread.
    bool waitForPicture(double timeout);
    // Gives back a picture's buffer once it is shown no more: the next picture of its size is
    // rendered into it. Frame thread.
    void recycle(OpaquePixels pixels);
    // Asks for a picture of the current frame and waits for it (up to `timeout` seconds); false
    // when none came. Frame thread (repeatable runs).
    bool renderNow(double timeout);

private:
    void run();
    void renderOnce();
    static void onUpdate(void* self);

    MpvOptions options_;
    std::thread worker_;
    std::atomic<bool> started_{false};
    std::string startError_;
    std::string lastErrorText_;  // the player's last error line (frame thread)
    double seenPosition_ = 0, seenDuration_ = 0;  // frame thread
    mpv_handle* mpv_ = nullptr;
    mpv_render_context* render_ = nullptr;

    std::mutex mutex_;
    std::condition_variable wake_;      // the worker: an update, a render request, the end
    std::condition_variable rendered_;  // the frame thread: a picture was published
    bool updatePending_ = false;
    bool frameWaiting_ = false;  // a new frame not drawn yet (its size was not known)
    std::int64_t width_ = 0, height_ = 0;
    bool quit_ = false;
    std::uint64_t renderRequested_ = 0;
    std::uint64_t renderDone_ = 0;
    OpaquePixels picture_;  // the newest picture, until taken
    OpaquePixels spare_;    // a buffer to render the next picture into
    std::uint64_t pictureSerial_ = 0;
    std::uint64_t pictureTaken_ = 0;
};

}  // namespace platform::detail
