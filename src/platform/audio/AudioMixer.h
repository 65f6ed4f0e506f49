#pragma once
// The software mixer: the voices of all audio sources, mixed into one stereo float stream.
// The output backend drives it: the SDL_mixer output pulls buffers on its audio thread, the
// null output only advances the voices with the game clock. Every voice field is guarded by
// the mixer's mutex.

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class AudioClip;
class AudioMixerGroup;

struct AudioVoice {
    std::shared_ptr<const AudioClip> clip;
    std::shared_ptr<AudioMixerGroup> group;
    double position = 0;  // in frames
    float volume = 1;
    bool loop = false;
    // Written with the mutex held; read without it by isPlaying-style queries.
    std::atomic<bool> playing{false};
    // Whether the mixer's list of playing voices holds it (so a start finds it in O(1)); with
    // the mutex held.
    bool listed = false;
};

class AudioMixer {
public:
    // The lock over every voice field; the audio thread holds it while mixing. Any thread.
    std::mutex& mutex() const { return mutex_; }

    // With the mutex held: makes the voice play from its position.
    // Frame thread.
    void startLocked(const std::shared_ptr<AudioVoice>& voice);

    // Adds `frames` frames of every playing voice into `out` (interleaved stereo).
    // The audio thread (or a test); takes the mutex.
    void mix(float* out, int frames);
    // Moves every playing voice on by `frames` frames without producing sound.
    // The null output, on the frame thread; takes the mutex.
    void advance(double frames);

    // The number of voices playing now. Any thread; takes the mutex.
    std::size_t playingVoices() const;

private:
    // With the mutex held: a voice past its end stops and rewinds, or wraps when it loops.
    static bool settle(AudioVoice& v);

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<AudioVoice>> playing_;
};

}  // namespace platform
