/*
 * Keeps one group per name in the engine's context, so that sources naming the same group share
 * one volume, which the mixer reads anew for each voice it mixes.
 */
#include "platform/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>

#include "platform/core/Engine.h"

namespace platform {

namespace {

struct Groups {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<AudioMixerGroup>> byName;
};

// The engine's groups by name, made on first use.
Groups& groups() { return Engine::current().context().get<Groups>(); }

}  // namespace

std::shared_ptr<AudioMixerGroup> AudioMixerGroup::named(const std::string& name) {
    auto& g = groups();
    std::lock_guard lock(g.mutex);
    // An unknown name inserts a null slot, which is filled while the lock is still held.
    auto& slot = g.byName[name];
    if (!slot) slot = std::make_shared<AudioMixerGroup>(name);
    return slot;
}

void AudioMixerGroup::setVolume(float volume) {
    // Checked first because clamp would let NaN through.
    if (std::isnan(volume)) throw std::invalid_argument("A mixer group's volume must be a number.");
    // Relaxed order is enough, as no other data is published along with the volume.
    volume_.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

Binder<std::shared_ptr<AudioMixerGroup>> FieldCodec<std::shared_ptr<AudioMixerGroup>>::parse(const Json& j,
                                                                                          ParseContext& c) {
    if (j.is_null()) return [](std::shared_ptr<AudioMixerGroup>& out, BuildContext&) { out.reset(); };
    if (!j.is_string() || j.get<std::string>().empty())
        c.fail("expected the name of a mixer group, found " + jsonTypeName(j));
    std::string name = j.get<std::string>();
    // Only the name is kept while parsing, which may run off the frame thread; named() belongs to
    // the frame thread and waits until the binder runs.
    return [name](std::shared_ptr<AudioMixerGroup>& out, BuildContext&) { out = AudioMixerGroup::named(name); };
}

}  // namespace platform
