/*
 * Wraps an audio clip as a definition that belongs to at most one layer and is played through the
 * sound manager. Without a clip, the name is empty and the length 0.
 */
#include "sound/SoundClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/audio/AudioClip.h"
#include "sound/AudibleSound.h"
#include "sound/SoundLayer.h"
#include "sound/SoundManager.h"

namespace VetraUtils::Sound {

SoundClip::SoundClip(std::shared_ptr<const platform::AudioClip> clip) : _clip(std::move(clip)) {}

// Leaves the old layer before joining the new one; null only detaches. Joining uses
// shared_from_this, so a shared_ptr must already own the clip.
void SoundClip::setParentLayer(const std::shared_ptr<SoundLayer>& layer) {
    if (layer == _parentLayer) return;
    if (_parentLayer) _parentLayer->remove(this);
    if (layer) layer->append(shared_from_this());
    _parentLayer = layer;
}

void SoundClip::setRelativeVolume(float volume) {
    // NaN is refused explicitly because std::clamp would let it through; 1.5 simply becomes 1.
    if (std::isnan(volume)) throw std::invalid_argument("Invalid value, must be between 0f and 1f!");
    _relativeVolume = std::clamp(volume, 0.0f, 1.0f);
}

std::string SoundClip::Name() const { return _clip ? _clip->name() : std::string(); }

float SoundClip::Length() const { return _clip ? _clip->length() : 0.0f; }

std::shared_ptr<AudibleSound> SoundClip::Play() {
    if (!_parentLayer) return nullptr;
    auto self = shared_from_this();
    if (!_parentLayer->hasSound(self)) _parentLayer->append(self);
    auto manager = SoundManager::getInstance();
    return manager->Play(self, manager->DefaultObject(), false);
}

}  // namespace VetraUtils::Sound
