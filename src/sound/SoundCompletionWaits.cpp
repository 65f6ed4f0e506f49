#include "sound/SoundCompletionWaits.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Time.h"
#include "sound/AudibleSound.h"
#include "sound/SoundManagerEventProccessor.h"

namespace VetraUtils::Sound {

namespace {

constexpr double kTimeEpsilon = 1e-9;

class WaitsSystem : public platform::EngineSystem {
public:
    explicit WaitsSystem(SoundCompletionWaits& waits) : waits_(waits) {}
    void resumeWaits() override { waits_.resumeDue(); }

private:
    SoundCompletionWaits& waits_;
};

struct WaitsState {
    WaitsState() {
        // The engine's systems go before its context, so the system never outlives the list.
        platform::Engine::current().addSystem(std::make_shared<WaitsSystem>(waits));
    }
    SoundCompletionWaits waits;
};

}  // namespace

SoundCompletionWaits& SoundCompletionWaits::current() {
    return platform::Engine::current().context().get<WaitsState>().waits;
}

SoundCompletionWaits* SoundCompletionWaits::existing() {
    if (!platform::Engine::exists()) return nullptr;
    auto* state = platform::Engine::current().context().find<WaitsState>();
    return state ? &state->waits : nullptr;
}

void SoundCompletionWaits::start(const std::shared_ptr<AudibleSound>& sound, double seconds) {
    const auto& time = platform::Time::get();
    const SoundManagerEventProccessor& host = *sound->proccessor.get();
    sound->waitSlot = waits_.size();
    waits_.push_back({sound, time.time() + seconds, time.frameCount(), host.lifeFlag().get(), &host.sceneObject()});
}

void SoundCompletionWaits::cancel(AudibleSound& sound) {
    const std::size_t slot = sound.waitSlot;
    sound.waitSlot = AudibleSound::kNoWait;
    if (slot < waits_.size() && waits_[slot].sound.get() == &sound) waits_[slot].sound.reset();
}

void SoundCompletionWaits::resumeDue() {
    if (resuming_ || waits_.empty()) return;
    resuming_ = true;
    const auto& time = platform::Time::get();
    const double now = time.time();
    const std::uint64_t frame = time.frameCount();
    // One pass that keeps the order: the waits that go on move down, the due ones are gathered;
    // no one is called back during it.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < waits_.size(); ++i) {
        Wait& w = waits_[i];
        if (!w.sound) continue;
        if (!w.hostLife->alive || !w.hostObject->activeInHierarchy()) {
            w.sound->waitSlot = AudibleSound::kNoWait;  // its host went or sleeps: the wait is stopped
            w.sound.reset();
            continue;
        }
        if (frame > w.frame && now + kTimeEpsilon >= w.until) {
            w.sound->waitSlot = AudibleSound::kDueNow;
            due_.push_back(std::move(w.sound));
            continue;
        }
        if (kept != i) {
            w.sound->waitSlot = kept;
            waits_[kept] = std::move(w);
        }
        ++kept;
    }
    waits_.resize(kept);
    // Completions in order; one that an earlier completion's handler stopped or played again
    // is no longer due.
    auto due = std::move(due_);
    due_.clear();
    for (auto& s : due) {
        if (s->waitSlot != AudibleSound::kDueNow) continue;
        s->waitSlot = AudibleSound::kNoWait;
        try {
            s->completed(s);
        } catch (...) {
            platform::Log::exception(std::current_exception(), "SoundManagerEventProccessor");
        }
    }
    due.clear();
    if (due_.capacity() < due.capacity()) due_ = std::move(due);  // keeps the buffer
    resuming_ = false;
}

}  // namespace VetraUtils::Sound
