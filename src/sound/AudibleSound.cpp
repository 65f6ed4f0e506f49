/*
 * Carries one sound from creation to its end. create builds the object, ties it to the manager
 * current at that moment and calls play, which makes the audio source on first use and starts a
 * wait for the rest of the clip. When that wait runs out, completed takes the sound off the
 * playing list and raises SoundComplete; Stop and Pause cancel the wait, so neither raises it.
 * Calls to the manager go through toManager, because the current manager may have changed since.
 * The layer's volume arrives through onLayerVolume, and a source that stops is reported to the
 * manager as possibly idle.
 */
#include "sound/AudibleSound.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/RecycledStorage.h"
#include "sound/SoundClip.h"
#include "sound/SoundCompletionWaits.h"
#include "sound/SoundLayer.h"
#include "sound/SoundManager.h"
#include "sound/SoundManagerEventProccessor.h"

namespace VetraUtils::Sound {

using platform::Log;

// Only stores its arguments. Registering and playing need the sound's own shared_ptr, which exists
// once create has wrapped the object.
AudibleSound::AudibleSound(std::shared_ptr<SoundClip> sound, platform::SceneObject* target)
    : _sound(std::move(sound)), targetObject(target) {}

// The class is final, so a new expression always asks for the size of AudibleSound itself, and
// blocks can be reused from one sound to the next.
void* AudibleSound::operator new(std::size_t bytes) {
    return platform::detail::RecycledStorage<AudibleSound>::take(bytes);
}

void AudibleSound::operator delete(void* p, std::size_t bytes) noexcept {
    platform::detail::RecycledStorage<AudibleSound>::give(p, bytes);
}

std::shared_ptr<AudibleSound> AudibleSound::create(std::shared_ptr<SoundClip> sound, platform::SceneObject* target) {
    // The reference count's block is recycled too.
    std::shared_ptr<AudibleSound> self(new AudibleSound(std::move(sound), target), std::default_delete<AudibleSound>(),
                                       platform::detail::RecycledAllocator<AudibleSound>());
    // Without a current manager the serial stays 0, and toManager then does nothing for the rest
    // of this sound's life.
    if (const auto& m = SoundManager::current()) {
        self->manager = m;
        self->managerSerial = m->serial;
    }
    try {
        if (!self->_sound) throw std::invalid_argument("no clip definition");
        if (!target || !target->alive()) throw std::invalid_argument("no object to play on");
        // An event processor already on the object is reused. A new one is added only after
        // subscribe has succeeded, so a clip on no layer leaves no extra component behind.
        self->proccessor = target->getComponent<SoundManagerEventProccessor>();
        self->subscribe();
        if (!self->proccessor) self->proccessor = &target->addComponent<SoundManagerEventProccessor>();
        self->play(self);
    } catch (const std::exception&) {
        Log::warning("Sound contruction failed!");
    }
    return self;
}

template <class F>
void AudibleSound::toManager(F&& f) {
    // The serial finds the usual manager without locking the weak reference; the lock below is
    // needed only once another manager has become current.
    if (SoundManager* m = SoundManager::currentIf(managerSerial)) {
        f(*m);
        return;
    }
    if (managerSerial == 0) return;
    if (auto m = manager.lock()) f(*m);  // an earlier manager that someone still holds
}

AudibleSound::~AudibleSound() {
    unsubscribe();
    // The source can outlive the sound on its object, and would otherwise call a listener that no
    // longer exists.
    if (auto* s = source.get()) s->setListener(nullptr);
    if (idleSlot != kNotListed) toManager([this](SoundManager& m) { m.forgetIdle(*this); });
}

void AudibleSound::mayHaveIdled() {
    toManager([this](SoundManager& m) { m.noteIdle(*this); });
}

void AudibleSound::audioSourceStopped(platform::AudioSource&) { mayHaveIdled(); }

// Calling it again while subscribed changes nothing. It throws when the clip has no layer: create
// reports that as a failed construction, setUpdateVolumeFromLayer as a warning.
void AudibleSound::subscribe() {
    if (subscribedLayer) return;
    auto layer = _sound ? _sound->ParentLayer() : nullptr;
    if (!layer) throw std::invalid_argument("the clip definition is on no layer");
    // The layer is stored only after follow returns, so if follow throws, unsubscribe will not try
    // to undo a subscription that was never made.
    layer->follow(*this);
    subscribedLayer = std::move(layer);
}

void AudibleSound::unsubscribe() {
    if (!subscribedLayer) return;
    subscribedLayer->unfollow(*this);
    subscribedLayer.reset();  // last: it may be the layer's last reference
}

void AudibleSound::onLayerVolume(float volume) {
    if (auto* s = source.get()) {
        // Relative volume 0.5 on a layer at 0.8 gives 0.4. _sound cannot be null here, since
        // subscribe refuses a sound without a clip definition.
        s->setVolume(_sound->RelativeVolume() * volume);
        return;
    }
    // The audio source went with its object or was released: nothing follows the layer now.
    unsubscribe();
    toManager([this](SoundManager& m) { m.removePlaying(this); });
}

void AudibleSound::setUpdateVolumeFromLayer(bool follow) {
    _updateVolumeFromLayer = follow;
    if (!follow) {
        unsubscribe();
        return;
    }
    try {
        subscribe();
    } catch (const std::exception& e) {
        Log::warning(std::string("Sound cannot follow its layer: ") + e.what());
    }
}

bool AudibleSound::loop() const { return source && source->loop(); }

void AudibleSound::setLoop(bool loop) {
    if (!source) {
        Log::error("Cannot set loop, source does not yet exist. (Call play first)");
        return;
    }
    source->setLoop(loop);
}

bool AudibleSound::isPlaying() const { return source && source->isPlaying(); }

float AudibleSound::Length() const { return _sound ? _sound->Length() : 0.0f; }

float AudibleSound::ActualVolume() const { return source ? source->volume() : 0.0f; }

// Refuses only NaN; other values go to the source as they are. While the sound follows its layer,
// the next layer change overwrites this volume.
void AudibleSound::setActualVolume(float volume) {
    if (std::isnan(volume)) throw std::invalid_argument("Invalid value, must be between 0f and 1f!");
    if (source) source->setVolume(volume);
}

float AudibleSound::Position() const { return source ? source->time() : 0.0f; }

void AudibleSound::setPosition(float seconds) {
    if (std::isnan(seconds)) throw std::invalid_argument("A sound's position must be a number.");
    // With a 12 second clip, 15 becomes 12, and an outstanding wait is then started again with
    // what is left from there.
    seconds = std::min(seconds, Length());
    if (source) source->setTime(seconds);
    if (waitSlot != kNoWait) startCompletionWait();
}

std::string AudibleSound::Name() const { return _sound ? _sound->Name() : std::string(); }

void AudibleSound::Play() { play(shared_from_this()); }

void AudibleSound::play(const std::shared_ptr<AudibleSound>& self) {
    if (!proccessor) {
        Log::warning("Dew to construcor failure sound cannot play!");
        return;
    }
    // Listed before the source is known to work; the early return and the isPlaying check below
    // therefore tell the manager to look at the sound again.
    toManager([&self](SoundManager& m) { m.addPlaying(self); });
    if (!source) {
        auto* target = targetObject.get();
        if (!target) {
            mayHaveIdled();
            return;
        }
        auto& s = target->addComponent<platform::AudioSource>();
        s.setClip(_sound->Clip());
        if (const auto& group = SoundManager::mixer()) s.setOutputAudioMixerGroup(group);
        const auto& layer = _sound->ParentLayer();
        // The starting volume uses the same product as onLayerVolume, with a factor of 1 when the
        // clip has no layer.
        s.setVolume((layer ? layer->Volume() : 1.0f) * _sound->RelativeVolume());
        source = &s;
        s.setListener(this);
        // A sound whose source was released stopped following its layer; its new source does.
        if (_updateVolumeFromLayer && !subscribedLayer && layer) subscribe();
    }
    source->play();
    // A source that cannot play (its object inactive) is idle at once: the manager must see it.
    if (!source->isPlaying()) mayHaveIdled();
    startCompletionWait(self);
}

// Replaces an earlier wait, so replaying a sound cannot leave two running. On an inactive object
// no wait is started, and SoundComplete is not raised for that play.
void AudibleSound::startCompletionWait(const std::shared_ptr<AudibleSound>& self) {
    cancelCompletionWait();
    auto* host = proccessor.get();
    if (!host || !source) return;
    if (!host->sceneObject().activeInHierarchy()) {
        Log::error("Routine not started: the object '" + host->sceneObject().name() + "' is inactive.");
        return;
    }
    // A 12 second clip standing at 5 seconds waits 7, so a sound resumed after a pause waits only
    // for its remainder.
    double seconds = static_cast<double>(Length()) - static_cast<double>(source->time());
    SoundCompletionWaits::current().start(self, seconds);
}

void AudibleSound::cancelCompletionWait() {
    if (waitSlot == kNoWait) return;
    // existing() may return none, in which case there is nothing to cancel; the slot is cleared
    // either way.
    if (auto* waits = SoundCompletionWaits::existing()) waits->cancel(*this);
    waitSlot = kNoWait;
}

void AudibleSound::completed(const std::shared_ptr<AudibleSound>& self) {
    // A looping sound never completes; it plays until stopped.
    if (source && source->loop()) return;
    toManager([this](SoundManager& m) {
        m.removePlaying(this);
        m.noteIdle(*this);
    });
    // Raised after the manager's lists are updated, so a handler that plays the sound again is not
    // undone by the removal above.
    SoundComplete.raise(self);
}

void AudibleSound::Pause(bool removeFromPlaying) {
    if (!source) return;
    source->pause();
    toManager([this, removeFromPlaying](SoundManager& m) {
        // Without removal the paused sound stays on the playing list, but it is noted as possibly
        // idle in both cases.
        if (removeFromPlaying) m.removePlaying(this);
        m.noteIdle(*this);
    });
    cancelCompletionWait();
}

void AudibleSound::Stop() {
    // Cancelled first, so the wait cannot report a completion for a sound that was ended early.
    cancelCompletionWait();
    toManager([this](SoundManager& m) {
        m.removePlaying(this);
        m.noteIdle(*this);
    });
    if (source) source->stop();
}

void AudibleSound::CleanUp() {
    if (auto* s = source.get()) {
        s->setListener(nullptr);  // released on purpose: nothing to note
        platform::destroyImmediate(*s);
    }
    // An empty source makes the next play build a new one. The layer subscription is left in
    // place; a volume change before then drops it in onLayerVolume, and play subscribes again.
    source.reset();
}

}  // namespace VetraUtils::Sound
