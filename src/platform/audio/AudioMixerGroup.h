#pragma once
// Mixer groups: named buses that audio sources are routed to. A group's volume scales every
// source routed to it; a source without a group goes straight to the output.
// Groups are named once per engine: the same name is the same group.

#include <atomic>
#include <memory>
#include <string>

#include "platform/reflection/Fields.h"

namespace platform {

class AudioMixerGroup {
public:
    // A group of its own, known to no engine (named() gives the engine's).
    explicit AudioMixerGroup(std::string name) : name_(std::move(name)) {}

    // The running engine's group of that name, made on first use. std::logic_error without an
    // engine. Frame thread only.
    static std::shared_ptr<AudioMixerGroup> named(const std::string& name);

    // The group's name. Any thread.
    const std::string& name() const { return name_; }
    // The volume, 0..1. Any thread (the audio thread reads it while mixing).
    float volume() const { return volume_.load(std::memory_order_relaxed); }
    // Values outside 0..1 are clamped, NaN is refused (std::invalid_argument). Any thread.
    void setVolume(float volume);

private:
    std::string name_;
    std::atomic<float> volume_{1.0f};  // read by the audio thread
};

// A group named by its name in a scene file; null for none.
template <>
struct FieldCodec<std::shared_ptr<AudioMixerGroup>> {
    static Binder<std::shared_ptr<AudioMixerGroup>> parse(const Json& j, ParseContext& c);
};

}  // namespace platform
