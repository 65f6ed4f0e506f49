#pragma once
// The completion waits of the playing sounds: one list for the engine, resumed once a frame
// right after the routines, instead of a routine per play. A wait ends when game time reaches
// the sound's end (not before the frame after it started), as a routine waiting those seconds
// would; it is dropped, without completing, when the sound's event processor is destroyed or
// its object inactive, as such a routine would be stopped. Frame thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
struct LifeFlag;
class SceneObject;
}  // namespace platform

namespace VetraUtils::Sound {

class AudibleSound;

class SoundCompletionWaits {
public:
    // The running engine's list, made (and hooked into the frame) on first use.
    static SoundCompletionWaits& current();
    // The running engine's list, or none when it has none (or no engine runs).
    static SoundCompletionWaits* existing();

    // Starts the sound's wait for the given seconds of game time, hosted by its live event
    // processor; the sound must have no wait.
    void start(const std::shared_ptr<AudibleSound>& sound, double seconds);
    // Ends the sound's wait without completing it; O(1), harmless when it has none.
    void cancel(AudibleSound& sound);
    // Completes the sounds whose wait is over, in the order their waits started; waits started
    // meanwhile are looked at from the next frame on.
    void resumeDue();

    std::size_t size() const { return waits_.size(); }

private:
    // The host's life flag and object are copied in, so that the frame's pass reads the sound
    // itself only when its wait is over (the sound keeps both alive through its processor).
    struct Wait {
        std::shared_ptr<AudibleSound> sound;  // null: cancelled
        double until = 0;
        std::uint64_t frame = 0;
        const platform::LifeFlag* hostLife = nullptr;
        const platform::SceneObject* hostObject = nullptr;
    };
    std::vector<Wait> waits_;
    std::vector<std::shared_ptr<AudibleSound>> due_;
    bool resuming_ = false;
};

}  // namespace VetraUtils::Sound
