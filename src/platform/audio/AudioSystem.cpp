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

AudioSystem::~AudioSystem() = default;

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
    if (source.watched_) return;
    source.watched_ = true;
    watched_.push_back(Ref<AudioSource>(source));
}

void AudioSystem::pollInput() {
    if (!watched_.empty()) {
        // Stopping calls no one back, so the list itself is walked, not a copy of it.
        for (auto& ref : watched_)
            if (AudioSource* s = ref.get(); s && !s->isActiveAndEnabled()) s->stop();
        std::erase_if(watched_, [](const Ref<AudioSource>& r) {
            AudioSource* s = r.get();
            if (s && s->isPlaying()) return false;
            if (s) s->watched_ = false;
            return true;
        });
    }
    backend_->frame(*mixer_, Time::get().unscaledDeltaTime());
}

}  // namespace platform
