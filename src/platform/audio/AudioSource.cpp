/*
 * Controls the playback of one clip through a voice shared with the mixer. The setters store their
 * value in the source and, once a mixer is known, change the voice under the mixer's mutex; a new
 * clip reaches the voice only in play(). The first successful play() fetches the system and the
 * mixer, then each one copies the source's fields into the voice, starts it and has the system
 * watch the source. Until then the voice is used without a lock.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/RecycledStorage.h"

namespace platform {

// The voice is shared because the mixer's list of playing voices can hold it after the source has
// gone.
AudioSource::AudioSource() : voice_(std::allocate_shared<AudioVoice>(detail::RecycledAllocator<AudioVoice>())) {}

void* AudioSource::operator new(std::size_t bytes) { return detail::RecycledStorage<AudioSource>::take(bytes); }

void AudioSource::operator delete(void* p, std::size_t bytes) noexcept {
    detail::RecycledStorage<AudioSource>::give(p, bytes);
}

AudioSource::~AudioSource() {
    // A source that never came to life was not told of its destruction. Only a watched source
    // reaches the system: one that goes first (the engine's end) forgets its sources.
    if (watchSlot_ != kNotWatched) system_->unwatch(*this);
    if (mixer_) {
        std::lock_guard lock(mixer_->mutex());
        // Dropping the source's reference would not silence a voice that the mixer still lists, so
        // the flag is cleared under the lock.
        voice_->playing = false;
    }
}

// The caller holds the mixer's mutex. This brings over whatever was set before a mixer was known,
// and the current clip.
void AudioSource::syncLocked() {
    // Compared first: a replay of the same clip costs no reference-count traffic.
    if (voice_->clip != clip_) voice_->clip = clip_;
    voice_->volume = volume_;
    voice_->loop = loop_;
    if (voice_->group != group_) voice_->group = group_;
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    // Stops and rewinds before the swap, so the new clip starts at frame 0. Setting the clip
    // already in place returns earlier and leaves playback running.
    stop();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    // Checked before the clamp, which would let NaN through because its comparisons are all false.
    if (std::isnan(volume)) throw std::invalid_argument("An audio source's volume must be a number.");
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (mixer_) {
        std::lock_guard lock(mixer_->mutex());
        voice_->volume = volume_;
    }
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (mixer_) {
        std::lock_guard lock(mixer_->mutex());
        voice_->loop = loop_;
    }
}

void AudioSource::setOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    group_ = std::move(group);
    if (mixer_) {
        std::lock_guard lock(mixer_->mutex());
        voice_->group = group_;
    }
}

float AudioSource::time() const {
    double frames = 0;
    if (mixer_) {
        std::lock_guard lock(mixer_->mutex());
        frames = voice_->position;
    } else {
        frames = voice_->position;
    }
    return static_cast<float>(frames / kAudioSampleRate);
}

void AudioSource::setTime(float seconds) {
    if (std::isnan(seconds)) throw std::invalid_argument("An audio source's time must be a number.");
    const double length = clip_ ? static_cast<double>(clip_->frames()) : 0.0;
    // With a clip of 44100 frames, 2 seconds would be frame 88200 and is cut to 44100; negative
    // times become 0. Without a clip the length is 0, so the position is always 0.
    const double frames = std::clamp(static_cast<double>(seconds) * kAudioSampleRate, 0.0, length);
    if (mixer_) {
        std::lock_guard lock(mixer_->mutex());
        voice_->position = frames;
    } else {
        voice_->position = frames;
    }
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        Log::warning("Cannot play the audio source of '" + sceneObject().name() +
                     "': it is disabled or its object is inactive.");
        return;
    }
    // With no clip this returns silently and leaves system_ and mixer_ untouched.
    if (!clip_) return;
    if (!system_) system_ = &AudioSystem::get();  // the engine's, for as long as this source lives
    AudioSystem& system = *system_;
    if (!mixer_) mixer_ = system.sharedMixer();
    {
        std::lock_guard lock(mixer_->mutex());
        syncLocked();
        // Starts from the voice's present position: play() resumes after pause() and begins at
        // frame 0 after stop().
        mixer_->startLocked(voice_);
    }
    system.watch(*this);
}

void AudioSource::pause() {
    if (!mixer_) return;
    std::lock_guard lock(mixer_->mutex());
    // Leaves the position alone, which is what separates this from stop().
    voice_->playing = false;
}

void AudioSource::stop() {
    if (mixer_) {
        std::lock_guard lock(mixer_->mutex());
        voice_->playing = false;
        voice_->position = 0;
    } else {
        voice_->position = 0;
    }
}

// Needs no mutex because the flag is atomic.
bool AudioSource::isPlaying() const { return voice_->playing.load(); }

void AudioSource::start() {
    if (playOnStart) play();
}

void AudioSource::onDestroy() {
    stop();
    if (watchSlot_ != kNotWatched) system_->unwatch(*this);
    // The listener is cleared before it is called, so it cannot be told a second time, and it is
    // told only after the voice has stopped and the watch has ended.
    if (Listener* l = std::exchange(listener_, nullptr)) l->audioSourceStopped(*this);
}

}  // namespace platform
