#pragma once
// Plays one movie at a time (a file or an http(s) address) full screen: its picture fills the
// camera's view, keeping its proportions, drawn by sorting layer like any renderer; its sound
// goes to the player's own output at `volume`.
//
//   auto& player = object.addComponent<VideoPlayer>();
//   player.EndReached.add([] { ... });
//   player.open("movies/intro.mp4");
//   player.play();
//
// How it keeps time follows VideoSettings: in repeatable runs the picture at game time t is the
// movie's frame at t, and the end comes when the movie's length of game time has passed.

#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/video/VideoSettings.h"

namespace platform {

namespace detail {
class MpvSession;
}

// Every member: frame thread only.
class VideoPlayer : public Renderer {
    PLATFORM_COMPONENT(VideoPlayer)
public:
    enum class State { Idle, Opening, Ready, Playing, Paused, Ended, Failed };

    VideoPlayer();
    ~VideoPlayer() override;

    // 0..1, applied at once.
    float volume = 1;

    // Starts opening a movie, replacing the one before; it waits paused for play(). A failure
    // comes as ErrorOccurred in a later frame.
    void open(const std::string& source);
    // Plays (also before the movie has opened: it starts when it has).
    void play();
    void pause();
    // Moves to `seconds` from the start.
    void seek(double seconds);
    // Closes the movie; no event follows.
    void stop();
    void setVolume(float value);

    State state() const { return state_; }
    const std::string& source() const { return source_; }
    // Seconds from the start; the movie's length (0 until it has opened).
    double position() const;
    double duration() const { return duration_; }
    // The last picture shown, or null before the first.
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    // Raised once when the movie has opened (its length is known).
    Event<> Opened;
    // Raised once when the movie has played to its end.
    Event<> EndReached;
    // Raised once when the movie cannot be opened or played, with why.
    Event<const std::string&> ErrorOccurred;

    // The camera's whole view where it draws; an empty box before it has a picture.
    Bounds bounds() const override;
    void draw(DrawContext& context) const override;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Plays one movie full screen, keeping its proportions.");
        f.field("volume", &VideoPlayer::volume);
        describeRendererFields<F, VideoPlayer>(f);
    }

protected:
    void update() override;
    void onDestroy() override;

private:
    void close();
    void fail(const std::string& why);
    void finish();
    void takeEvents();
    void openStepped();
    void showSteppedFrame() const;
    // Puts the picture on the texture (its previous buffer goes back to the session); false when
    // there is none.
    bool showPicture(OpaquePixels picture) const;

    std::unique_ptr<detail::MpvSession> session_;
    VideoSettings::Timing timing_ = VideoSettings::Timing::RealTime;
    State state_ = State::Idle;
    std::string source_;
    bool playWanted_ = false;
    double duration_ = 0;
    double fps_ = 0;
    double clock_ = 0;  // game-clock position
    float appliedVolume_ = 1;
    mutable std::shared_ptr<Texture> texture_;
    mutable std::string pendingError_;
    bool pendingEnd_ = false;
    mutable long shownFrame_ = -1;
    mutable bool warned_ = false;
};

}  // namespace platform
