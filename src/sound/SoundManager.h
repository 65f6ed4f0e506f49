#pragma once
// The sound manager: all sound of the application goes through it. Sounds are grouped into
// named layers ("BACKGROUND", "VOICE", "SFX") whose volumes the settings control; clip
// definitions belong to a layer; playing one yields an audible sound.
//
// The manager lives per scene: getInstance() makes one on first use, the engine's sound state
// forgets it (SoundState::reset, as a game does when it starts), and the destruction of any
// event processor (every object a sound played on carries one, so a scene change destroys them)
// ends it. Each new manager raises OnSoundManagerCreated.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace platform {
class AudioClip;
class AudioMixerGroup;
class SceneObject;
}  // namespace platform

namespace VetraUtils::Sound {

class AudibleSound;
class SoundClip;
class SoundLayer;
class SoundManager;
class SoundPlaylist;

using SoundManagerCreated = platform::Event<SoundManager&>::Handler;

// OnSoundManagerCreated: the event itself belongs to the running engine (its subscribers go
// with it); this handle forwards to it. Without an engine, removals do nothing.
class SoundManagerCreatedEvent {
public:
    using Event = platform::Event<SoundManager&>;
    Event::Token add(Event::Handler handler) { return event().add(std::move(handler)); }
    Event::Token add(const void* owner, Event::Handler handler) { return event().add(owner, std::move(handler)); }
    void remove(Event::Token token) {
        if (Event* e = existing()) e->remove(token);
    }
    void removeOwner(const void* owner) {
        if (Event* e = existing()) e->removeOwner(owner);
    }
    void removeAll() {
        if (Event* e = existing()) e->removeAll();
    }
    void raise(SoundManager& manager) { event().raise(manager); }

private:
    static Event& event();
    static Event* existing();
};
using AudioClipPtr = std::shared_ptr<const platform::AudioClip>;

class SoundManager : public std::enable_shared_from_this<SoundManager> {
public:
    static inline const std::string BACKGROUND = "BACKGROUND";
    static inline const std::string VOICE = "VOICE";
    static inline const std::string SFX = "SFX";

    // The current manager, made on first use; its default object is made again when it went.
    static std::shared_ptr<SoundManager> getInstance();
    // The mixer group of audio sources made from now on; none is the platform's output.
    static void setMixer(std::shared_ptr<platform::AudioMixerGroup> mixer);
    // Raised once for every manager that getInstance makes; subscribers stay across managers.
    static SoundManagerCreatedEvent OnSoundManagerCreated;

    // The current manager or none, without making one.
    static const std::shared_ptr<SoundManager>& current();
    // Whether the current manager's layers hold this very layer (false without a manager);
    // copies nothing, as Play asks it every time.
    static bool currentHoldsLayer(const SoundLayer* layer);
    static const std::shared_ptr<platform::AudioMixerGroup>& mixer();

    ~SoundManager();

    // The layer clips are added to when no layer is named; "SFX" at first.
    std::shared_ptr<SoundLayer> defaultLayer;
    // The number of reusable sounds at which Play first releases the idle ones' audio sources.
    std::int32_t MaxAudioSourceThershold = 200;

    std::shared_ptr<SoundLayer> addLayer(const std::string& name);
    // std::invalid_argument "Layer names should be unique, layer with name <name> already exists."
    // when a layer of that name exists; the layer is not added.
    std::shared_ptr<SoundLayer> addLayer(std::shared_ptr<SoundLayer> layer);
    std::vector<std::shared_ptr<SoundLayer>> getLayers() const { return layers; }
    std::shared_ptr<SoundLayer> getLayerByName(const std::string& name) const;

    std::shared_ptr<SoundClip> addSound(AudioClipPtr clip);
    // None, with a warning, when no layer bears that name.
    std::shared_ptr<SoundClip> addSound(AudioClipPtr clip, const std::string& layer);
    std::shared_ptr<SoundClip> addSound(AudioClipPtr clip, const std::shared_ptr<SoundLayer>& layer);
    std::vector<std::shared_ptr<SoundClip>> addSounds(const std::vector<AudioClipPtr>& clips, const std::string& layer);
    std::vector<std::shared_ptr<SoundClip>> addSounds(const std::vector<AudioClipPtr>& clips,
                                                      const std::shared_ptr<SoundLayer>& layer);
    std::vector<std::shared_ptr<SoundClip>> addSounds(const std::vector<AudioClipPtr>& clips);

    // Plays the clip definition on the object; with tryToReUse an idle sound of the same
    // definition is played again instead (on its own object). None when it cannot play.
    std::shared_ptr<AudibleSound> Play(const std::shared_ptr<SoundClip>& sound, platform::SceneObject* playOn,
                                       bool tryToReUse);
    std::shared_ptr<AudibleSound> Play(const std::shared_ptr<SoundClip>& sound);
    // A routine that waits the delay in game time, then plays; it plays only when run.
    platform::Routine PlayWithDelay(const std::shared_ptr<SoundClip>& sound, platform::SceneObject* playOn,
                                    float delayInSeconds);
    platform::Routine PlayWithDelay(const std::shared_ptr<SoundClip>& sound, float delayInSeconds);

    // A playlist of the clip definitions, in order, on the default object or the given one.
    // std::invalid_argument when the object is absent or destroyed, or an entry is missing.
    std::shared_ptr<SoundPlaylist> createPlaylist(std::span<const std::shared_ptr<SoundClip>> sounds);
    std::shared_ptr<SoundPlaylist> createPlaylist(std::span<const std::shared_ptr<SoundClip>> sounds,
                                                  platform::SceneObject* playOn);

    std::vector<std::shared_ptr<AudibleSound>> getAudibleSounds() const;
    std::vector<std::shared_ptr<AudibleSound>> getAudibleSoundByName(const std::string& name) const;
    std::vector<std::shared_ptr<AudibleSound>> getAudibleSoundsByLayer(const std::shared_ptr<SoundLayer>& layer) const;
    std::vector<std::shared_ptr<AudibleSound>> getAudibleSoundsByLayer(const std::string& layerName) const;
    void StopAll();
    bool IsPlaying(const std::shared_ptr<SoundClip>& soundClip) const;
    // Releases the audio sources of the sounds that are not playing.
    void CleanUp();

    platform::SceneObject* DefaultObject() const { return defaultObject.get(); }

private:
    friend class AudibleSound;
    SoundManager();
    // The current manager when it is the one of this serial number, else none; touches no
    // reference count (a sound asks it at every play, stop and completion).
    static SoundManager* currentIf(std::uint64_t serial);
    // O(1): a sound knows its place in the list. Leaving leaves a hole, closed (keeping the
    // order) before the list is next read or when the holes outnumber the sounds.
    void addPlaying(const std::shared_ptr<AudibleSound>& sound);
    void removePlaying(AudibleSound* sound);
    // A sound of this manager may have stopped playing (stopped, paused, completed, its source
    // ended or went): the next Play at the threshold looks at it. O(1), once per sound.
    void noteIdle(AudibleSound& sound);
    // A noted sound goes; O(1).
    void forgetIdle(AudibleSound& sound);
    // Play at the threshold: releases the noted sounds that are idle (what CleanUp would release,
    // without a walk over every reusable sound).
    void releaseIdle();
    std::size_t reusableCount() const { return persistentAudibleList.size() - reusableHoles; }
    // Takes the sound out of the reusable list by its slot; may drop its last reference.
    void removeReusable(AudibleSound& sound);
    void closePlayingHoles() const;
    static platform::Routine delayedPlay(std::shared_ptr<SoundManager> self, std::shared_ptr<SoundClip> sound,
                                         platform::Ref<platform::SceneObject> playOn, float delayInSeconds);

    // This manager's serial number (1, 2, ...), by which sounds know whose lists hold them.
    const std::uint64_t serial;
    std::vector<std::shared_ptr<SoundLayer>> layers;
    mutable std::vector<std::shared_ptr<AudibleSound>> currentlyPlayingSounds;  // null: a hole
    mutable std::size_t playingHoles = 0;
    // Null: a released sound (a hole), closed up, in order, when the holes are half of it.
    std::vector<std::shared_ptr<AudibleSound>> persistentAudibleList;
    std::size_t reusableHoles = 0;
    std::vector<std::shared_ptr<AudibleSound>> cleanUpSpare_[2];  // CleanUp's buffers between calls
    // The sounds that may have stopped playing since the last release (null: one that went).
    std::vector<AudibleSound*> idleNoted;
    platform::Ref<platform::SceneObject> defaultObject;
    // Grows when a sound of this manager may have stopped playing, and when the reusable list
    // is rebuilt or closed up.
    std::uint64_t idleEpoch = 0;
    // Where the last search for an idle sound of a definition ended: within the same frame and
    // epoch nothing above it has become idle, so the next search for that definition goes on
    // from there instead of from the end (replaying N sounds costs N steps, not N squared).
    struct ReuseCursor {
        const SoundClip* definition = nullptr;
        std::uint64_t frame = 0, epoch = 0;
        std::size_t next = 0;
        bool valid = false;
    } reuseCursor;
};

}  // namespace VetraUtils::Sound
