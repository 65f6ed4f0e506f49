/*
 * Walks an index through a fixed list of clips, asking the sound manager for one sound at a time
 * and listening for its end. Play, PlayNext, stopAndGoto and the end of an entry all go through
 * playFrom, which starts a sound and hands it to follow. When that sound ends, onSoundComplete
 * calls entryDone, which advances the index and calls playFrom again. _isPlaying decides whether
 * an ending moves the list. A shared_ptr must own the list before it plays, since its events pass
 * shared_from_this.
 */
#include "sound/SoundPlaylist.h"

#include <stdexcept>
#include <string>

#include "platform/core/SceneObject.h"
#include "sound/AudibleSound.h"
#include "sound/SoundClip.h"
#include "sound/SoundManager.h"
#include "sound/SoundManagerEventProccessor.h"

namespace VetraUtils::Sound {

SoundPlaylist::SoundPlaylist(std::span<const std::shared_ptr<SoundClip>> list, platform::SceneObject* target)
    : sounds(list.begin(), list.end()) {
    if (!target || !target->alive()) throw std::invalid_argument("A playlist needs an object to play on.");
    for (std::size_t i = 0; i < sounds.size(); ++i)
        if (!sounds[i]) throw std::invalid_argument("Entry " + std::to_string(i) + " of the playlist is missing.");
    // A processor already on the target is reused, so playlists on the same object share one.
    auto* p = target->getComponent<SoundManagerEventProccessor>();
    proccessor = p ? p : &target->addComponent<SoundManagerEventProccessor>();
}

SoundPlaylist::~SoundPlaylist() { unfollow(); }

float SoundPlaylist::totalLength() const {
    float total = 0;
    for (auto& s : sounds) total += s->Length();
    return total;
}

void SoundPlaylist::Play() {
    _currentSoundIndex = 0;
    _isPlaying = true;
    bool skipped = false;
    // A list whose first entries cannot play starts further on: it moved.
    if (playFrom(skipped) && skipped) PlaylistJump.raise(shared_from_this());
}

void SoundPlaylist::PlayNext() {
    bool skipped = false;
    playFrom(skipped);
}

bool SoundPlaylist::playFrom(bool& skipped) {
    _isPlaying = true;
    platform::SceneObject* target = proccessor ? &proccessor->sceneObject() : nullptr;
    for (;;) {
        const auto index = static_cast<std::size_t>(_currentSoundIndex);
        if (_currentSoundIndex < 0 || index >= sounds.size()) {
            // Nothing (more) that can play.
            _isPlaying = false;
            PlaylistComplete.raise(shared_from_this());
            return false;
        }
        if (auto sound = SoundManager::getInstance()->Play(sounds[index], target, false)) {
            follow(sound);
            return true;
        }
        // The manager said why. Without the object nothing more can play; otherwise the entry
        // counts as played and the next one plays.
        if (!target || !target->alive()) {
            _isPlaying = false;
            return false;
        }
        // With three entries of which entry 0 is refused, the index goes from 0 to 1 and entry 1
        // plays with skipped true. If all three are refused, the index ends at 3 and
        // PlaylistComplete is raised.
        ++_currentSoundIndex;
        skipped = true;
    }
}

void SoundPlaylist::follow(const std::shared_ptr<AudibleSound>& sound) {
    // Must come before _currentSound changes, because unfollow removes the token from the sound
    // held there.
    unfollow();
    _currentSound = sound;
    // The list holds the sound and the sound holds this handler, so a shared pointer in the
    // handler would form a cycle and keep both alive.
    std::weak_ptr<SoundPlaylist> weak = weak_from_this();
    completeToken = sound->SoundComplete.add([weak](const std::shared_ptr<AudibleSound>& done) {
        if (auto self = weak.lock()) self->onSoundComplete(done);
    });
    following = true;
}

void SoundPlaylist::unfollow() {
    if (following && _currentSound) _currentSound->SoundComplete.remove(completeToken);
    following = false;
}

void SoundPlaylist::onSoundComplete(const std::shared_ptr<AudibleSound>& sound) {
    // Only the current entry's end moves the list, and only while it plays.
    if (sound != _currentSound || !_isPlaying) return;
    entryDone();
}

void SoundPlaylist::entryDone() {
    // Keeps the list alive until the event has been raised, even if a handler drops the last other
    // reference.
    auto self = shared_from_this();
    // With three entries, index 1 gives 2 < 3 and moves on, while index 2 gives 3 and completes
    // the list.
    if (static_cast<std::size_t>(_currentSoundIndex) + 1 < sounds.size()) {
        ++_currentSoundIndex;
        bool skipped = false;
        // On false, playFrom has already raised PlaylistComplete or found the object gone, so no
        // jump is reported.
        if (playFrom(skipped)) PlaylistJump.raise(self);
    } else {
        _isPlaying = false;
        PlaylistComplete.raise(self);
    }
}

void SoundPlaylist::stopAndGoto(std::int32_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= sounds.size())
        throw std::out_of_range("Index " + std::to_string(i) + " is out of range. Max index is: " +
                                std::to_string(static_cast<std::int64_t>(sounds.size()) - 1));
    StopCurrent();
    _currentSoundIndex = i;
    bool skipped = false;
    if (playFrom(skipped)) PlaylistJump.raise(shared_from_this());
}

void SoundPlaylist::StopCurrent() {
    // Cleared before the stop, so that a SoundComplete raised by it is ignored by onSoundComplete
    // and does not advance the index.
    _isPlaying = false;
    if (_currentSound) _currentSound->Stop();
}

void SoundPlaylist::Stop() {
    _isPlaying = false;
    if (!_currentSound) return;
    // Only the subscription goes; _currentSound stays, so that UnPausePlayList can follow and
    // resume the same sound.
    unfollow();
    _currentSound->Stop();
}

void SoundPlaylist::PausePlaylist(bool pauseCurrent) {
    if (pauseCurrent && _currentSound) _currentSound->Pause(false);
    _isPlaying = false;
}

void SoundPlaylist::UnPausePlayList(bool unPauseCurrentSound) {
    _isPlaying = true;
    if (!_currentSound) return;
    // After a Stop the entry is followed again, so that its end moves the list.
    if (!following) follow(_currentSound);
    if (unPauseCurrentSound) _currentSound->Play();
}

}  // namespace VetraUtils::Sound
