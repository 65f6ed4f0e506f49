#include "platform/audio/SdlMixerAudioBackend.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/detail/SdlMixerDevice.h"

namespace platform {

SdlMixerAudioBackend::SdlMixerAudioBackend(std::shared_ptr<AudioMixer> mixer) : mixer_(std::move(mixer)) {
    AudioMixer* m = mixer_.get();
    audio_detail::SdlMixerDevice::instance().openOutput([m](float* out, int frames) { m->mix(out, frames); });
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() { audio_detail::SdlMixerDevice::instance().closeOutput(); }

}  // namespace platform
