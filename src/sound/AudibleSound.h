#pragma once
// A playing sound: the live instance of a clip definition on a scene object. It drives an audio
// source on that object, follows its layer's volume and reports when it has finished; the
// finish is reckoned on game time by a wait in the engine's list of completion waits, bound to
// the object's event processor.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class SceneObject;
}  // namespace platform

namespace VetraUtils::Sound {

class SoundClip;
class SoundLayer;
class SoundManager;
class SoundManagerEventProccessor;

class AudibleSound;
using AudibleSoundDelegate = platform::Event<const std::shared_ptr<AudibleSound>&>::Handler;

class AudibleSound final : public std::enable_shared_from_this<AudibleSound>, private platform::AudioSource::Listener {
public:
    // Makes the sound and plays it at once. When that fails the sound is returned silent,
    // with the warning "Sound contruction failed!".
    static std::shared_ptr<AudibleSound> create(std::shared_ptr<SoundClip> sound, platform::SceneObject* target);
    ~AudibleSound();
    // Sounds made per play come and go many times a second: their storage is recycled.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* p, std::size_t bytes) noexcept;
    AudibleSound(const AudibleSound&) = delete;
    AudibleSound& operator=(const AudibleSound&) = delete;

    // Raised when a sound that does not loop has played to its end (not on Stop).
    platform::Event<const std::shared_ptr<AudibleSound>&> SoundComplete;

    bool loop() const;
    // Without an audio source (before the first play) only logs an error.
    void setLoop(bool loop);
    bool UpdateVolumeFromLayer() const { return _updateVolumeFromLayer; }
    void setUpdateVolumeFromLayer(bool follow);
    bool isPlaying() const;
    float Length() const;
    // The audio source's own volume, without the layer factor.
    float ActualVolume() const;
    void setActualVolume(float volume);
    // The audio source's time in seconds; a set beyond the length is cut to the length and
    // an outstanding completion wait is reckoned again from there.
    float Position() const;
    void setPosition(float seconds);
    const std::shared_ptr<SoundClip>& Sound() const { return _sound; }
    std::string Name() const;

    void Play();
    void Pause(bool removeFromPlaying);
    // Ends the sound without SoundComplete.
    void Stop();
    // Destroys the audio source; a later Play makes a new one.
    void CleanUp();

    platform::SceneObject* target() const { return targetObject.get(); }
    platform::AudioSource* audioSource() const { return source.get(); }

private:
    AudibleSound(std::shared_ptr<SoundClip> sound, platform::SceneObject* target);
    // Play, given this sound's own reference.
    void play(const std::shared_ptr<AudibleSound>& self);
    // Calls f with the manager whose lists it is in, when that one still lives.
    template <class F>
    void toManager(F&& f);
    void subscribe();
    void unsubscribe();
    void onLayerVolume(float volume);
    // `self` is this sound's own reference, when the caller holds one already.
    void startCompletionWait(const std::shared_ptr<AudibleSound>& self);
    void startCompletionWait() { startCompletionWait(shared_from_this()); }
    void cancelCompletionWait();
    void completed(const std::shared_ptr<AudibleSound>& self);
    // It may have stopped playing: its manager looks at it at the next release of idle sounds.
    void mayHaveIdled();
    void audioSourceStopped(platform::AudioSource& source) override;

    std::shared_ptr<SoundClip> _sound;
    bool _updateVolumeFromLayer = true;
    platform::Ref<platform::AudioSource> source;
    platform::Ref<platform::SceneObject> targetObject;
    platform::Ref<SoundManagerEventProccessor> proccessor;
    // The manager whose lists it is in, and that manager's serial number (the current
    // manager is found by it without the weak reference).
    std::weak_ptr<SoundManager> manager;
    std::uint64_t managerSerial = 0;
    // Where it stands in that manager's list of playing sounds (kNotListed: not in it), and
    // whether that manager's reusable-sound list holds it; kept by the manager.
    // Managers are told apart by their serial number, which no later manager reuses.
    friend class SoundManager;
    friend class SoundCompletionWaits;
    friend class SoundLayer;
    static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
    // Where its completion wait stands in the engine's list of waits (kNoWait: it has none;
    // kDueNow: it is over and the completion is about to be raised); kept by that list.
    static constexpr std::size_t kNoWait = static_cast<std::size_t>(-1);
    static constexpr std::size_t kDueNow = static_cast<std::size_t>(-2);
    std::size_t waitSlot = kNoWait;
    std::uint64_t playingIn = 0;
    std::size_t playingSlot = kNotListed;
    std::uint64_t reusableIn = 0;
    std::size_t reusableSlot = kNotListed;
    // Where it stands in its manager's list of sounds that may have stopped playing.
    std::size_t idleSlot = kNotListed;
    // The layer whose volume it follows (kept alive by it), and its place in that layer's list.
    std::shared_ptr<SoundLayer> subscribedLayer;
    std::size_t followSlot = kNotListed;
};

}  // namespace VetraUtils::Sound
