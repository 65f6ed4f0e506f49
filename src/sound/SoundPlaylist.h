#pragma once
// A fixed list of clip definitions played one after another on one scene object, with jumps,
// pauses and stops. SoundManager::createPlaylist makes one.
//
// An entry that cannot play (the manager refuses it and says why) is passed over, so the list
// goes on; when the object it plays on is gone, the list stops.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class SceneObject;
}

namespace VetraUtils::Sound {

class AudibleSound;
class SoundClip;
class SoundManagerEventProccessor;
class SoundPlaylist;

using PlaylistDelegate = platform::Event<const std::shared_ptr<SoundPlaylist>&>::Handler;

// Make it shared (std::make_shared, or SoundManager::createPlaylist). Frame thread only.
class SoundPlaylist : public std::enable_shared_from_this<SoundPlaylist> {
public:
    // Takes the target's event processor (adding one when it has none) and keeps the list.
    // std::invalid_argument when the target is absent or destroyed, or an entry is missing.
    SoundPlaylist(std::span<const std::shared_ptr<SoundClip>> sounds, platform::SceneObject* target);
    ~SoundPlaylist();
    SoundPlaylist(const SoundPlaylist&) = delete;
    SoundPlaylist& operator=(const SoundPlaylist&) = delete;

    // Raised when the last entry has played to its end (and at once for an empty list).
    platform::Event<const std::shared_ptr<SoundPlaylist>&> PlaylistComplete;
    // Raised after the list moved on to another entry, by itself or through stopAndGoto.
    platform::Event<const std::shared_ptr<SoundPlaylist>&> PlaylistJump;

    // From the first entry.
    void Play();
    // Plays the current entry.
    void PlayNext();
    // Stops the current entry and plays entry i. std::out_of_range "Index <i> is out of range.
    // Max index is: <count - 1>" when there is no entry i; the list is then unchanged.
    void stopAndGoto(std::int32_t soundIndexInPlaylist);
    // Stops the current entry; the list does not go on.
    void StopCurrent();
    // Stops the list and its current entry.
    void Stop();
    // The list no longer goes on by itself; with pauseCurrent the current entry pauses too.
    void PausePlaylist(bool pauseCurrent);
    // The list goes on again when its entry ends; with unPauseCurrentSound the entry resumes.
    void UnPausePlayList(bool unPauseCurrentSound);

    bool isPlaying() const { return _isPlaying; }
    std::int32_t currentSoundIndex() const { return _currentSoundIndex; }
    // The sum of the entries' lengths in seconds.
    float totalLength() const;
    // The sound of the current entry, or none before the first play.
    const std::shared_ptr<AudibleSound>& currentSound() const { return _currentSound; }
    // The number of entries.
    std::size_t count() const { return sounds.size(); }

private:
    void follow(const std::shared_ptr<AudibleSound>& sound);
    void unfollow();
    void onSoundComplete(const std::shared_ptr<AudibleSound>& sound);
    // Plays the current entry, or the first after it that can play; true when one plays. At the
    // end of the list it raises PlaylistComplete; `skipped` says whether entries were passed.
    bool playFrom(bool& skipped);
    // The current entry is over: on to the next, or the list is complete.
    void entryDone();

    bool _isPlaying = false;
    platform::Ref<SoundManagerEventProccessor> proccessor;
    std::shared_ptr<AudibleSound> _currentSound;
    std::int32_t _currentSoundIndex = 0;
    std::vector<std::shared_ptr<SoundClip>> sounds;
    platform::Event<const std::shared_ptr<AudibleSound>&>::Token completeToken = 0;
    bool following = false;
};

}  // namespace VetraUtils::Sound
