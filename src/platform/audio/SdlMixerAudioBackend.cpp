#include "platform/audio/SdlMixerAudioBackend.h"

#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/detail/SdlMixerDevice.h"
#include "platform/core/Log.h"

namespace platform {

SdlMixerAudioBackend::SdlMixerAudioBackend(std::shared_ptr<AudioMixer> mixer) : mixer_(std::move(mixer)) {
    // The silent subsystem and SDL's converters are settled here, on the frame thread, before
    // the opener replaces it with the real one (see SdlMixerDevice::prepareDecoding).
    audio_detail::SdlMixerDevice::instance().prepareDecoding();
    AudioMixer* m = mixer_.get();
    opener_ = std::thread([this, m] {
        try {
            audio_detail::SdlMixerDevice::instance().openOutput([m](float* out, int frames) { m->mix(out, frames); });
            state_.store(State::Open);
        } catch (const std::exception& e) {
            error_ = e.what();
            state_.store(State::Failed);
        }
    });
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    if (opener_.joinable()) opener_.join();
    audio_detail::SdlMixerDevice::instance().closeOutput();
}

std::string_view SdlMixerAudioBackend::name() const { return state_.load() == State::Failed ? "null" : "SDL_mixer"; }

void SdlMixerAudioBackend::frame(AudioMixer& mixer, double seconds) {
    if (state_.load() != State::Failed) return;
    if (!reported_) {
        reported_ = true;
        Log::warning(error_ + "; sound is not played.");
        // Clips are still decoded by the scene reader's workers.
        try {
            audio_detail::SdlMixerDevice::instance().prepareDecoding();
        } catch (const std::exception& e) {
            Log::warning(std::string(e.what()) + "; sound clips cannot be decoded.");
        }
    }
    if (seconds > 0) mixer.advance(seconds * kAudioSampleRate);
}

}  // namespace platform
