/*
 * Converts elapsed seconds into sample frames for the mixer; zero or negative time moves nothing.
 */
#include "platform/audio/detail/NullAudioBackend.h"

#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioMixer.h"

namespace platform {

void NullAudioBackend::frame(AudioMixer& mixer, double seconds) {
    if (seconds > 0) mixer.advance(seconds * kAudioSampleRate);
}

}  // namespace platform
