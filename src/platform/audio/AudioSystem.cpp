#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <stdexcept>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/detail/NullAudioBackend.h"
#include "platform/audio/SdlMixerAudioBackend.h"
#include "platform/audio/detail/SdlMixerDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

AudioSystem::AudioSystem(std::shared_ptr<AudioMixer> mixer, std::unique_ptr<AudioBackend> backend)
    : mixer_(std::move(mixer)), backend_(std::move(backend)) {}

AudioSystem::~AudioSystem() {
    for (AudioSource* s : watched_)
        if (s) {
            s->watchSlot_ = AudioSource::kNotWatched;
            s->system_ = nullptr;
        }
}

AudioSystem& AudioSystem::install(Engine& engine, Output output) {
    if (engine.system<AudioSystem>()) throw std::logic_error("The audio output is chosen already.");
    auto mixer = std::make_shared<AudioMixer>();
    std::unique_ptr<AudioBackend> backend;
    if (output == Output::SdlMixer) {
        try {
            backend = std::make_unique<SdlMixerAudioBackend>(mixer);
        } catch (const std::exception& e) {
            Log::warning(std::string(e.what()) + "; sound is not played.");
        }
    }
    if (!backend) {
        backend = std::make_unique<NullAudioBackend>();
        // Clips are still decoded (by the scene reader's workers): the decoding device is opened
        // here, on the frame thread, never from a worker.
        try {
            audio_detail::SdlMixerDevice::instance().prepareDecoding();
        } catch (const std::exception& e) {
            Log::warning(std::string(e.what()) + "; sound clips cannot be decoded.");
        }
    }
    auto system = std::make_shared<AudioSystem>(std::move(mixer), std::move(backend));
    AudioSystem& ref = *system;
    engine.addSystem(std::move(system));
    return ref;
}

AudioSystem& AudioSystem::get() {
    Engine& engine = Engine::current();
    if (auto* existing = engine.system<AudioSystem>()) return *existing;
    return install(engine, Output::Null);
}

std::string_view AudioSystem::outputName() const { return backend_->name(); }

void AudioSystem::watch(AudioSource& source) {
    if (source.watchSlot_ != AudioSource::kNotWatched) return;
    source.watchSlot_ = watched_.size();
    watched_.push_back(&source);
}

void AudioSystem::unwatch(AudioSource& source) {
    const std::size_t slot = source.watchSlot_;
    if (slot >= watched_.size() || watched_[slot] != &source) return;
    watched_[slot] = nullptr;
    source.watchSlot_ = AudioSource::kNotWatched;
}

void AudioSystem::pollInput() {
    // The output moves on first, so that the sources whose clips ended in it are noticed now.
    backend_->frame(*mixer_, Time::get().unscaledDeltaTime());
    if (watched_.empty()) return;
    // Stopping and the listeners' notes call no one else back, so the list itself is walked,
    // not a copy of it; one pass silences the sources of inactive objects, tells the listeners
    // of those that stopped and keeps the ones still playing, in order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < watched_.size(); ++i) {
        AudioSource* s = watched_[i];
        if (!s) continue;
        if (!s->isActiveAndEnabled()) s->stop();
        if (!s->isPlaying()) {
            s->watchSlot_ = AudioSource::kNotWatched;
            if (s->listener_) s->listener_->audioSourceStopped(*s);
            continue;
        }
        s->watchSlot_ = kept;
        watched_[kept++] = s;
    }
    watched_.resize(kept);
}

}  // namespace platform
