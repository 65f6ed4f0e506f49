/*
 * Moves started voices through their clips, either adding their samples to a buffer or only
 * advancing their positions. startLocked lists a voice; mix and advance walk that list under the
 * mutex, ask settle whether a voice still plays, and then drop the stopped ones. Clearing a
 * voice's playing flag is therefore enough to silence it, and it leaves the list on the next pass.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"

namespace platform {

void AudioMixer::startLocked(const std::shared_ptr<AudioVoice>& voice) {
    voice->playing = true;
    if (!voice->listed) {
        voice->listed = true;
        playing_.push_back(voice);
    }
}

bool AudioMixer::settle(AudioVoice& v) {
    if (!v.playing) return false;
    // Without a clip the length is 0, so the voice stops here and mix can use the clip unchecked.
    const double frames = v.clip ? static_cast<double>(v.clip->frames()) : 0.0;
    if (v.position < frames) return true;
    if (v.loop && frames > 0) {
        // Keeps the overshoot: position 250 in a clip of 100 frames becomes 50.
        v.position = std::fmod(v.position, frames);
        return true;
    }
    v.playing = false;
    v.position = 0;
    return false;
}

void AudioMixer::mix(float* out, int frames) {
    std::lock_guard lock(mutex_);
    for (auto& voice : playing_) {
        AudioVoice& v = *voice;
        if (!settle(v)) continue;
        const float gain = v.volume * (v.group ? v.group->volume() : 1.0f);
        const auto& samples = v.clip->samples();
        const std::size_t clipFrames = v.clip->frames();
        auto at = static_cast<std::size_t>(v.position);
        int written = 0;
        while (written < frames) {
            // Copies up to the clip's end or the buffer's, whichever is nearer. At frame 90 of a
            // looping 100-frame clip, a 64-frame buffer takes 10 frames, then 54 from the start.
            std::size_t run = std::min<std::size_t>(clipFrames - at, static_cast<std::size_t>(frames - written));
            const float* src = samples.data() + at * 2;
            float* dst = out + static_cast<std::size_t>(written) * 2;
            // A muted voice adds nothing but still moves on.
            if (gain != 0.0f)
                for (std::size_t i = 0; i < run * 2; ++i) dst[i] += src[i] * gain;
            written += static_cast<int>(run);
            at += run;
            if (at < clipFrames) continue;
            if (!v.loop) break;
            at = 0;
        }
        // Keeps the fraction of a frame that the whole-frame index dropped.
        v.position = static_cast<double>(at) + (v.position - std::floor(v.position));
        settle(v);
    }
    std::erase_if(playing_, [](auto& v) {
        if (v->playing) return false;
        // Must be cleared with the removal, or a later start would not list the voice again.
        v->listed = false;
        return true;
    });
}

void AudioMixer::advance(double frames) {
    std::lock_guard lock(mutex_);
    for (auto& voice : playing_) {
        if (!settle(*voice)) continue;
        voice->position += frames;
        settle(*voice);
    }
    std::erase_if(playing_, [](auto& v) {
        if (v->playing) return false;
        v->listed = false;
        return true;
    });
}

std::size_t AudioMixer::playingVoices() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(playing_.begin(), playing_.end(), [](auto& v) { return v->playing.load(); }));
}

}  // namespace platform
