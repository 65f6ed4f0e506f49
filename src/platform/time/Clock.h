#pragma once
// The source of real time for the frame loop. Tests and headless runs use the fake clock.
// The system clock may be read from any thread; the fake clock belongs to the frame thread.

#include <chrono>
#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic seconds since an arbitrary origin.
    virtual double now() const = 0;
    // Wall-clock seconds since 1970 (UTC).
    virtual std::int64_t utcSeconds() const = 0;
};

// The machine's steady and wall clocks.
class SystemClock final : public Clock {
public:
    // Steady-clock seconds.
    double now() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
    // The system clock's UTC seconds.
    std::int64_t utcSeconds() const override {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }
};

// A clock that moves only when told: deterministic runs.
class FakeClock final : public Clock {
public:
    // Seconds advanced so far.
    double now() const override { return now_; }
    // The set UTC start plus the seconds advanced.
    std::int64_t utcSeconds() const override { return utc_ + static_cast<std::int64_t>(now_); }
    // Moves time forward.
    void advance(double seconds) { now_ += seconds; }
    // Sets the UTC time at now() == 0.
    void setUtc(std::int64_t utc) { utc_ = utc; }

private:
    double now_ = 0;
    std::int64_t utc_ = 1'780'000'000;
};

}  // namespace platform
