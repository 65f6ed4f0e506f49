#pragma once
// A named group of clip definitions with one volume, which the settings control.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace VetraUtils::Sound {

class AudibleSound;
class SoundClip;

using VolumeDelegate = platform::Event<float>::Handler;

// Layers are shared objects (make them with std::make_shared): clip definitions keep their
// layer alive, a layer only refers to its clip definitions.
class SoundLayer : public std::enable_shared_from_this<SoundLayer> {
public:
    explicit SoundLayer(std::string name);
    // Copies the list; the clip definitions keep their ParentLayer.
    SoundLayer(std::string name, const std::vector<std::shared_ptr<SoundClip>>& soundsList);
    // The sounds that follow it know their place in it.
    SoundLayer(const SoundLayer&) = delete;
    SoundLayer& operator=(const SoundLayer&) = delete;

    // Raised with the stored volume on every set, also when it did not change. The sounds that
    // follow the layer's volume are told right after its handlers, in the order they began to
    // follow (a sound per play: they are kept apart, without a handler of their own).
    platform::Event<float> VolumeChangedEvent;

    const std::string& Name() const { return _name; }
    float Volume() const { return _volume; }
    // Clamped to 0..1. NaN is refused: std::invalid_argument "Invalid value, must be between 0f and 1f!".
    void setVolume(float volume);

    // Appends the clip definition (once) and makes this layer its parent, taking it out of
    // its former layer.
    void addSound(const std::shared_ptr<SoundClip>& sound);
    std::vector<std::shared_ptr<SoundClip>> getSoundList() const;
    // The first clip definition with an audio clip of that name, or none.
    std::shared_ptr<SoundClip> getSoundByName(const std::string& name) const;
    bool hasSound(const std::shared_ptr<SoundClip>& sound) const;
    bool hasSound(const std::string& name) const;
    // Whether the current sound manager's layers hold this very layer.
    bool isActive() const;

    // The sounds that follow the layer's volume (AudibleSound's handler), O(1) each way; one
    // that stops following during a set is not told.
    void follow(AudibleSound& sound);
    void unfollow(AudibleSound& sound);
    std::size_t followers() const { return followers_.size() - followerHoles_; }

private:
    friend class SoundClip;
    void closeFollowerHoles();
    void append(const std::shared_ptr<SoundClip>& sound);
    void remove(const SoundClip* sound);

    std::string _name;
    float _volume = 1.0f;
    // Clip definitions are held by whoever made them; the layer only refers to them.
    std::vector<std::weak_ptr<SoundClip>> sounds;
    // Null: a sound that stopped following; closed up (in order) when no set is under way.
    std::vector<AudibleSound*> followers_;
    std::size_t followerHoles_ = 0;
    int telling_ = 0;  // sets under way (a follower may set the volume again)
};

}  // namespace VetraUtils::Sound
