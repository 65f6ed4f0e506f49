#pragma once
// An audio source: plays one clip on its scene object. An object may carry several.
//
// play() starts from the current time, so it resumes a paused source where it stopped and
// continues from a time that was set; on a playing source it changes nothing. stop() and the
// clip's natural end rewind to 0. Deactivating the object, disabling the source or destroying
// either silences it (stop).

#include <cstddef>
#include <memory>

#include "platform/core/Component.h"
#include "platform/reflection/Fields.h"

namespace platform {

class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioSystem;
struct AudioVoice;

class AudioSource : public Component {
    PLATFORM_COMPONENT(AudioSource)
public:
    // A silent source without a clip. Every member: frame thread only, except isPlaying (any thread).
    AudioSource();
    // Silences its voice.
    ~AudioSource() override;
    // A sound made per play makes and destroys a source each time: their storage is recycled.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* p, std::size_t bytes) noexcept;

    // The clip it plays, or null.
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A new clip stops the source and rewinds it.
    void setClip(std::shared_ptr<const AudioClip> clip);
    // Its own volume, 0..1 (a mixer group scales it further).
    float volume() const { return volume_; }
    // Clamped to 0..1; NaN is refused (std::invalid_argument).
    void setVolume(float volume);
    // Whether it starts over at the end instead of stopping.
    bool loop() const { return loop_; }
    // Takes effect at once, also while playing.
    void setLoop(bool loop);
    // The mixer group it plays through, or null for the output itself.
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return group_; }
    // Routes it through the group (null: straight to the output), at once.
    void setOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

    // The playback position in seconds.
    float time() const;
    // Clamped to 0..the clip's length; at the length a playing source ends.
    void setTime(float seconds);

    // Plays from the current time; a warning and nothing else on a disabled source or an
    // inactive object; nothing without a clip.
    void play();
    // Stops where it is; play() resumes there.
    void pause();
    // Stops and rewinds to 0.
    void stop();
    // Whether its voice is playing now (the audio thread ends it at the clip's end). Any thread.
    bool isPlaying() const;

    // Plays when the source starts (authored).
    bool playOnStart = false;

    // Told, on the frame thread, that a source which played has stopped: at the start of the
    // frame after its end, a pause or stop, or its object's deactivation; and at once when the
    // source is destroyed. It only takes note (it plays, stops and destroys nothing then).
    class Listener {
    public:
        virtual void audioSourceStopped(AudioSource& source) = 0;

    protected:
        ~Listener() = default;
    };
    // One listener, or null; the listener clears itself before it goes.
    void setListener(Listener* listener) { listener_ = listener; }

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Plays one sound clip on its object.");
        f.field("clip", &AudioSource::clip_);
        f.template setter<float>("volume", [](AudioSource& s, float v) { s.setVolume(v); });
        f.field("loop", &AudioSource::loop_);
        f.field("output", &AudioSource::group_);
        f.field("playOnStart", &AudioSource::playOnStart);
    }

protected:
    void start() override;
    void onDestroy() override;

private:
    // Copies the settings into the voice; with the mixer's mutex held.
    void syncLocked();
    friend class AudioSystem;
    // Where it stands in the audio system's list of playing sources (kNotWatched: not in it).
    static constexpr std::size_t kNotWatched = static_cast<std::size_t>(-1);
    std::size_t watchSlot_ = kNotWatched;
    Listener* listener_ = nullptr;

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    std::shared_ptr<AudioMixerGroup> group_;
    std::shared_ptr<AudioMixer> mixer_;
    AudioSystem* system_ = nullptr;  // the engine's, found at the first play
    std::shared_ptr<AudioVoice> voice_;
};

}  // namespace platform
