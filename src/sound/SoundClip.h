#pragma once
// A clip definition: one audio clip on one layer, with a volume relative to the layer's.

#include <memory>
#include <string>

namespace platform {
class AudioClip;
}

namespace VetraUtils::Sound {

class AudibleSound;
class SoundLayer;

class SoundClip : public std::enable_shared_from_this<SoundClip> {
public:
    // Relative volume 1, on no layer. Make it shared (std::make_shared).
    explicit SoundClip(std::shared_ptr<const platform::AudioClip> clip);

    const std::shared_ptr<SoundLayer>& ParentLayer() const { return _parentLayer; }
    // Moves the definition from its old layer's list to the new one's; none leaves it on no layer.
    void setParentLayer(const std::shared_ptr<SoundLayer>& layer);
    float RelativeVolume() const { return _relativeVolume; }
    // Clamped to 0..1; counts for sounds started afterwards. NaN is refused:
    // std::invalid_argument "Invalid value, must be between 0f and 1f!".
    void setRelativeVolume(float volume);
    const std::shared_ptr<const platform::AudioClip>& Clip() const { return _clip; }
    // The audio clip's name and length in seconds (empty and 0 without a clip).
    std::string Name() const;
    float Length() const;

    // Plays on the current manager's default object; none when on no layer.
    std::shared_ptr<AudibleSound> Play();

    std::string toString() const { return Name(); }

private:
    friend class SoundLayer;
    std::shared_ptr<SoundLayer> _parentLayer;
    std::shared_ptr<const platform::AudioClip> _clip;
    float _relativeVolume = 1.0f;
};

}  // namespace VetraUtils::Sound
