#pragma once
// Game time (scaled, constant during a frame) and real time of the running engine, in seconds.
// Frame thread only.

#include <cstdint>

namespace platform {

class Time {
public:
    // The time of the running engine; std::logic_error when none runs.
    static Time& get();

    // Game time at the start of this frame.
    double time() const { return time_; }
    // Game time this frame advanced by (scaled).
    double deltaTime() const { return deltaTime_; }
    // Game time without the time scale.
    double unscaledTime() const { return unscaledTime_; }
    // This frame's step without the time scale.
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // The physics step.
    double fixedDeltaTime() const { return fixedDeltaTime_; }
    // Sets the physics step (0 or less: no physics steps).
    void setFixedDeltaTime(double dt) { fixedDeltaTime_ = dt; }
    // Real seconds since the engine started (fixed steps in deterministic runs).
    double realtimeSinceStartup() const { return realtime_; }
    // Wall-clock UTC seconds at this frame.
    std::int64_t utcSeconds() const { return utc_; }
    // Frames run so far.
    std::uint64_t frameCount() const { return frameCount_; }

    // How fast game time runs against real time (1: normal, 0: paused).
    float timeScale() const { return timeScale_; }
    // Sets the time scale from the next frame; a negative scale counts as 0.
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // A frame longer than this is counted as this long in game time.
    double maximumDeltaTime() const { return maximumDeltaTime_; }
    // Sets that longest frame.
    void setMaximumDeltaTime(double dt) { maximumDeltaTime_ = dt; }

private:
    friend class Engine;
    double time_ = 0, deltaTime_ = 0, unscaledTime_ = 0, unscaledDeltaTime_ = 0;
    double fixedDeltaTime_ = 0.02, realtime_ = 0, maximumDeltaTime_ = 0.25;
    std::int64_t utc_ = 0;
    std::uint64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
};

}  // namespace platform
