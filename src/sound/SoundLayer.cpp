/*
 * Groups clip definitions, held by weak reference, under one volume and passes a volume set on to
 * the event's handlers and then to the following sounds. A following sound remembers its slot in
 * the layer's vector, so leaving only nulls that slot. The nulls are squeezed out later, and not
 * while a set is still walking the vector.
 */
#include "sound/SoundLayer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "sound/AudibleSound.h"
#include "sound/SoundClip.h"
#include "sound/SoundManager.h"

namespace VetraUtils::Sound {

SoundLayer::SoundLayer(std::string name) : _name(std::move(name)) {}

SoundLayer::SoundLayer(std::string name, const std::vector<std::shared_ptr<SoundClip>>& soundsList)
    : _name(std::move(name)) {
    for (auto& s : soundsList) sounds.push_back(s);
}

void SoundLayer::setVolume(float volume) {
    // std::clamp would let NaN through, as comparisons with it are false.
    if (std::isnan(volume)) throw std::invalid_argument("Invalid value, must be between 0f and 1f!");
    _volume = std::clamp(volume, 0.0f, 1.0f);
    const float stored = _volume;
    // A follower that lets go may hold the last reference to this layer.
    auto keep = weak_from_this().lock();
    VolumeChangedEvent.raise(stored);
    if (followers_.empty()) return;
    // Those that begin to follow meanwhile are told from the next set on.
    const std::size_t count = followers_.size();
    // Above zero this keeps the slots from being closed up, so the indexes and the count below
    // stay valid while followers come and go.
    ++telling_;
    try {
        for (std::size_t i = 0; i < count; ++i)
            if (AudibleSound* s = followers_[i])
                if (auto held = s->weak_from_this().lock()) s->onLayerVolume(stored);  // it may let go of itself
    } catch (...) {
        // Without this a thrown exception would keep the holes from being closed ever after.
        --telling_;
        throw;
    }
    if (--telling_ == 0 && followerHoles_ * 2 > followers_.size()) closeFollowerHoles();
}

void SoundLayer::follow(AudibleSound& sound) {
    if (sound.followSlot != AudibleSound::kNotListed) return;
    sound.followSlot = followers_.size();
    followers_.push_back(&sound);
}

void SoundLayer::unfollow(AudibleSound& sound) {
    const std::size_t slot = sound.followSlot;
    // The slot can belong to another layer's vector, so the pointer found there must match.
    if (slot >= followers_.size() || followers_[slot] != &sound) return;
    followers_[slot] = nullptr;
    sound.followSlot = AudibleSound::kNotListed;
    ++followerHoles_;
    // With 17 holes, 33 slots are closed up (34 > 33) and 34 slots are not yet.
    if (telling_ == 0 && followerHoles_ > 16 && followerHoles_ * 2 > followers_.size()) closeFollowerHoles();
}

void SoundLayer::closeFollowerHoles() {
    std::size_t kept = 0;
    for (AudibleSound* s : followers_)
        if (s) {
            s->followSlot = kept;
            // kept never passes the place being read, so no unread follower is overwritten.
            followers_[kept++] = s;
        }
    followers_.resize(kept);
    followerHoles_ = 0;
}

void SoundLayer::append(const std::shared_ptr<SoundClip>& sound) {
    std::erase_if(sounds, [](auto& w) { return w.expired(); });
    if (!hasSound(sound)) sounds.push_back(sound);
}

void SoundLayer::remove(const SoundClip* sound) {
    std::erase_if(sounds, [sound](auto& w) {
        auto s = w.lock();
        return !s || s.get() == sound;
    });
}

void SoundLayer::addSound(const std::shared_ptr<SoundClip>& sound) {
    if (!sound) return;
    append(sound);
    if (sound->_parentLayer.get() != this) {
        // The parent pointer may be the former layer's last owner, so the definition is taken out
        // before the pointer is replaced.
        if (sound->_parentLayer) sound->_parentLayer->remove(sound.get());
        sound->_parentLayer = shared_from_this();
    }
}

std::vector<std::shared_ptr<SoundClip>> SoundLayer::getSoundList() const {
    std::vector<std::shared_ptr<SoundClip>> out;
    for (auto& w : sounds)
        if (auto s = w.lock()) out.push_back(std::move(s));
    return out;
}

std::shared_ptr<SoundClip> SoundLayer::getSoundByName(const std::string& name) const {
    for (auto& w : sounds)
        if (auto s = w.lock(); s && s->Clip() && s->Name() == name) return s;
    return nullptr;
}

bool SoundLayer::hasSound(const std::shared_ptr<SoundClip>& sound) const {
    // An expired reference locks to null and would otherwise match a null argument.
    if (!sound) return false;
    return std::any_of(sounds.begin(), sounds.end(), [&](auto& w) { return w.lock() == sound; });
}

bool SoundLayer::hasSound(const std::string& name) const {
    return std::any_of(sounds.begin(), sounds.end(), [&](auto& w) {
        auto s = w.lock();
        return s && s->Name() == name;
    });
}

bool SoundLayer::isActive() const { return SoundManager::currentHoldsLayer(this); }

}  // namespace VetraUtils::Sound
