#pragma once
// The one sample format of the audio module: every clip is decoded to it and the output mixes
// in it, so playing a clip never converts anything.

namespace platform {

inline constexpr int kAudioSampleRate = 44100;  // frames per second
inline constexpr int kAudioChannels = 2;        // interleaved left, right; 32-bit float samples

}  // namespace platform
