#pragma once
// Game time (scaled, constant during a frame) and real time of the running engine.

#include <cstdint>

namespace platform {

class Time {
public:
    // The time of the running engine.
    static Time& get();

    double time() const { return time_; }
    double deltaTime() const { return deltaTime_; }
    double unscaledTime() const { return unscaledTime_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(double dt) { fixedDeltaTime_ = dt; }
    double realtimeSinceStartup() const { return realtime_; }
    std::int64_t utcSeconds() const { return utc_; }
    std::uint64_t frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // A frame longer than this is counted as this long in game time.
    double maximumDeltaTime() const { return maximumDeltaTime_; }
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
