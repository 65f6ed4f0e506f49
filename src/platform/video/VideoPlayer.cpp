/*
 * Plays one movie at a time through a player session and draws its current picture fitted to the
 * camera's view. open() fixes the timing until the next open() and starts the session; update()
 * then moves state_ on and draw() shows texture_. With the GameClock timing clock_ is the
 * position, open() blocks until the movie is ready, and draw() fetches the frame for that
 * position. With the other timings the player runs by itself, and update() collects its events and
 * pictures. Failures and the end are only noted in pendingError_ and pendingEnd_, and the last
 * step of update() raises them.
 */
#include "platform/video/VideoPlayer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/time/Time.h"
#include "platform/video/detail/MpvSession.h"

namespace platform {

namespace {

// How long a repeatable run waits for the player before it calls the movie broken.
constexpr double kSteppedWait = 20.0;
// Untimed, a frame of a playing movie waits this long at most for the player's next picture, so
// that each picture is drawn once instead of frames drawing the same picture again while the
// player decodes the next (the player still goes as fast as it decodes).
constexpr double kUntimedPictureWait = 0.05;

// Players are destroyed on threads of their own (mpv's teardown can wait on a stream), joined
// when the engine ends.
struct RetiredPlayers {
    struct Retiring {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::vector<Retiring> players;
    ~RetiredPlayers() {
        for (auto& p : players) p.thread.join();
    }
    // Joins the threads that have finished, so that a long run keeps none of them.
    void reap() {
        // Only threads whose flag is set are joined, so the frame thread does not wait here for a
        // teardown still running.
        std::erase_if(players, [](Retiring& p) {
            if (!p.done->load()) return false;
            p.thread.join();
            return true;
        });
    }
};

void retire(std::unique_ptr<detail::MpvSession> session) {
    if (!session) return;
    auto& retired = Engine::current().context().get<RetiredPlayers>();
    retired.reap();
    auto done = std::make_shared<std::atomic<bool>>(false);
    retired.players.push_back({std::thread(Engine::bindCurrent([s = std::move(session), done]() mutable {
                                   // The session is destroyed before the flag is set. In the other
                                   // order reap() could join a thread still busy with the teardown
                                   // and block on it.
                                   s.reset();
                                   done->store(true);
                               })),
                               done});
}

}  // namespace

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() {
    // Gone without onDestroy (the engine is ending): destroyed here, waiting for the player.
    session_.reset();
}

void VideoPlayer::onDestroy() {
    close();
    Renderer::onDestroy();
}

// While an engine exists the session goes to a thread of its own and session_ is left null. The
// reset() below does work only without an engine, and then the caller waits for the teardown.
// Calling this with no session open is harmless.
void VideoPlayer::close() {
    if (session_) session_->stop();
    if (Engine::exists()) retire(std::move(session_));
    session_.reset();
}

void VideoPlayer::open(const std::string& source) {
    close();
    source_ = source;
    state_ = State::Opening;
    playWanted_ = false;
    duration_ = fps_ = clock_ = 0;
    // Frame numbers start at 0, so -1 matches none of them. The texture left by an earlier movie
    // is therefore not taken for a frame of this one.
    shownFrame_ = -1;
    warned_ = false;
    pendingError_.clear();
    pendingEnd_ = false;
    const VideoSettings& settings = VideoSettings::current();
    timing_ = settings.effectiveTiming();
    detail::MpvOptions options;
    options.source = source;
    options.stepped = timing_ == VideoSettings::Timing::GameClock;
    options.untimed = timing_ == VideoSettings::Timing::Untimed;
    options.audio = settings.audio && timing_ == VideoSettings::Timing::RealTime;
    options.volume = std::clamp(volume, 0.0f, 1.0f);
    options.authorityFile = VideoSettings::authorityFile().string();
    appliedVolume_ = volume;
    // Copied out because options is moved into the session on the next line.
    const bool stepped = options.stepped;
    session_ = std::make_unique<detail::MpvSession>(std::move(options));
    if (stepped) openStepped();
}

// A failure here goes through fail(), so the caller of open() gets no exception: ErrorOccurred
// comes with the next update(). Opened is raised before open() returns, so its handlers must be
// attached earlier.
void VideoPlayer::openStepped() {
    // A repeatable run waits here for the movie to open, as it waits for a scene read: game
    // time does not run on meanwhile.
    session_->waitStarted();
    if (!session_->startError().empty()) return fail(session_->startError());
    bool loaded = false;
    for (;;) {
        // The limit applies to each event anew, not to the opening as a whole.
        detail::MpvEvent e = session_->nextEvent(kSteppedWait);
        if (e.kind == detail::MpvEvent::Kind::None) return fail("the movie did not open in time");
        if (e.kind == detail::MpvEvent::Kind::Failed) return fail(e.error);
        if (e.kind == detail::MpvEvent::Kind::Loaded) loaded = true;
        // A Restarted event counts only after Loaded. Taking it here also keeps showSteppedFrame()
        // from mistaking it for the answer to its own first seek.
        if (e.kind == detail::MpvEvent::Kind::Restarted && loaded) break;
    }
    duration_ = session_->duration();
    fps_ = session_->framesPerSecond();
    // Frame numbers are worked out from the rate, so it must be above zero.
    if (fps_ <= 0) fps_ = 30;
    if (duration_ <= 0) return fail("the movie has no length");
    state_ = State::Ready;
    Opened.raise();
}

// Called while the movie is still opening, this only records the wish, and takeEvents() starts the
// movie once it is loaded. With GameClock the session is left alone: the Playing state alone makes
// update() advance clock_.
void VideoPlayer::play() {
    playWanted_ = true;
    if (state_ == State::Ready || state_ == State::Paused) {
        state_ = State::Playing;
        if (timing_ != VideoSettings::Timing::GameClock && session_) session_->setPause(false);
    }
}

void VideoPlayer::pause() {
    playWanted_ = false;
    if (state_ == State::Playing) {
        state_ = State::Paused;
        if (timing_ != VideoSettings::Timing::GameClock && session_) session_->setPause(true);
    }
}

void VideoPlayer::seek(double seconds) {
    if (!session_ || state_ == State::Failed) return;
    seconds = std::max(0.0, seconds);
    if (timing_ == VideoSettings::Timing::GameClock) {
        // Only the clock moves here; the next draw() fetches the picture. A movie that had ended
        // becomes Paused, so play() can start it again.
        clock_ = duration_ > 0 ? std::min(seconds, duration_) : seconds;
        if (state_ == State::Ended) state_ = State::Paused;
    } else {
        session_->seek(seconds);
    }
}

void VideoPlayer::stop() {
    close();
    state_ = State::Idle;
    playWanted_ = false;
}

void VideoPlayer::setVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    appliedVolume_ = volume;
    if (session_) session_->setVolume(volume);
}

double VideoPlayer::position() const {
    // With the other timings clock_ stays 0 after open(), so without a session the position is 0.
    if (timing_ == VideoSettings::Timing::GameClock || !session_) return clock_;
    if (state_ == State::Ended) return duration_;
    return session_->seenPosition();
}

void VideoPlayer::fail(const std::string& why) {
    if (state_ == State::Failed) return;
    state_ = State::Failed;
    // An empty pendingError_ means no error, so an empty reason is replaced or the failure would
    // go unreported.
    pendingError_ = why.empty() ? "the movie cannot be played" : why;
}

void VideoPlayer::finish() {
    if (state_ == State::Ended || state_ == State::Failed) return;
    state_ = State::Ended;
    pendingEnd_ = true;
}

void VideoPlayer::takeEvents() {
    if (!session_ || !session_->started()) return;
    if (!session_->startError().empty()) return fail(session_->startError());
    for (;;) {
        detail::MpvEvent e = session_->nextEvent(0);
        if (e.kind == detail::MpvEvent::Kind::None) break;
        switch (e.kind) {
            case detail::MpvEvent::Kind::Loaded:
                if (state_ != State::Opening) break;
                duration_ = session_->seenDuration();
                state_ = State::Ready;
                Opened.raise();
                // Read after Opened is raised, so a handler that calls pause() keeps the movie
                // from starting.
                if (playWanted_) play();
                break;
            case detail::MpvEvent::Kind::Ended: finish(); break;
            case detail::MpvEvent::Kind::Failed: fail(e.error); break;
            default: break;
        }
    }
}

void VideoPlayer::update() {
    // Catches code that writes the public field directly. setVolume() stores the clamped value in
    // both, so 1.5 becomes 1 and is applied once.
    if (volume != appliedVolume_) setVolume(volume);
    if (timing_ == VideoSettings::Timing::GameClock) {
        if (state_ == State::Ready && playWanted_) state_ = State::Playing;
        if (state_ == State::Playing) {
            clock_ += Time::get().deltaTime();
            if (clock_ + 1e-6 >= duration_) {
                clock_ = duration_;
                finish();
            }
        }
    } else {
        takeEvents();
        if (session_ && session_->seenDuration() > 0) duration_ = session_->seenDuration();
        if (session_) {
            if (timing_ == VideoSettings::Timing::Untimed && state_ == State::Playing)
                session_->waitForPicture(kUntimedPictureWait);
            showPicture(session_->takePicture());
        }
    }
    // Raised last: a handler may open the next movie or leave the scene.
    if (!pendingError_.empty()) {
        // The text is taken out and the session closed before the event is raised. A handler may
        // call open(), and closing afterwards would end the new movie.
        std::string why = std::exchange(pendingError_, std::string());
        close();
        ErrorOccurred.raise(why);
    } else if (pendingEnd_) {
        pendingEnd_ = false;
        EndReached.raise();
    }
}

// Once a texture exists its old pixels go back to the session for reuse, so callers must hold a
// session. An empty picture leaves the last one on show.
bool VideoPlayer::showPicture(OpaquePixels picture) const {
    if (picture.empty()) return false;
    if (!texture_) texture_ = Texture::create(std::move(picture));
    else session_->recycle(texture_->exchangeOpaque(std::move(picture)));
    return true;
}

void VideoPlayer::showSteppedFrame() const {
    if (!session_ || fps_ <= 0 || state_ == State::Failed || state_ == State::Opening) return;
    // The frame on show at the game-clock position (the last one at the end).
    const long last = std::max(0L, static_cast<long>(std::ceil(duration_ * fps_ - 1e-6)) - 1);
    // For 2 seconds at 30 frames a second, last is 59: a clock of 1.5 gives frame 45, and 2.0
    // gives 60, clamped to 59. The small addition keeps a product such as 44.9999999 from falling
    // back to frame 44.
    const long frame = std::clamp(static_cast<long>(std::floor(clock_ * fps_ + 1e-6)), 0L, last);
    // A paused movie, or a second camera drawing in the same frame, needs no new seek.
    if (frame == shownFrame_ && texture_) return;
    session_->seek(static_cast<double>(frame) / fps_);
    for (;;) {
        detail::MpvEvent e = session_->nextEvent(kSteppedWait);
        if (e.kind == detail::MpvEvent::Kind::Restarted) break;
        if (e.kind == detail::MpvEvent::Kind::Failed) {
            pendingError_ = e.error;
            return;
        }
        if (e.kind == detail::MpvEvent::Kind::None) {
            if (!warned_) Log::warning("VideoPlayer: " + source_ + ": the player did not reach the frame in time");
            warned_ = true;
            return;
        }
    }
    if (!session_->renderNow(kSteppedWait)) {
        if (!warned_) Log::warning("VideoPlayer: " + source_ + ": the player gave no picture in time");
        warned_ = true;
        return;
    }
    // The number is stored only when a picture arrived; otherwise the next draw tries the same
    // frame again.
    if (showPicture(session_->takePicture())) shownFrame_ = frame;
}

// Covers the main camera's whole view, not just the fitted picture, and takes only the depth from
// the object. Without a texture the size is zero.
Bounds VideoPlayer::bounds() const {
    const Camera* cam = Camera::main();
    if (!cam || !texture_) return {transform().position(), {}};
    const float h = cam->orthographicSize * 2, w = h * cam->aspect();
    Vec3 c = cam->transform().position();
    return {{c.x, c.y, transform().position().z}, {w, h, 0}};
}

void VideoPlayer::draw(DrawContext& context) const {
    if (timing_ == VideoSettings::Timing::GameClock) showSteppedFrame();
    // stop() keeps the texture, so the Idle check is what hides the last picture.
    if (!texture_ || state_ == State::Idle) return;
    const Camera& cam = context.camera();
    const float viewH = cam.orthographicSize * 2, viewW = viewH * cam.aspect();
    const float movieAspect = static_cast<float>(texture_->width()) / static_cast<float>(texture_->height());
    // Fits the width first, then the height if that is too tall. In a view 16 by 10, a movie of
    // aspect 2 is drawn 16 by 8, and one of aspect 1 would be 16 high, so it becomes 10 by 10.
    float w = viewW, h = viewW / movieAspect;
    if (h > viewH) {
        h = viewH;
        w = viewH * movieAspect;
    }
    const Vec3 eye = cam.transform().position();
    const float z = transform().position().z;
    const float x0 = eye.x - w / 2, x1 = eye.x + w / 2, y0 = eye.y - h / 2, y1 = eye.y + h / 2;
    context.drawQuad(*texture_, Rect{0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())},
                     {Vec3{x0, y0, z}, Vec3{x1, y0, z}, Vec3{x1, y1, z}, Vec3{x0, y1, z}}, Color::white());
}

}  // namespace platform
