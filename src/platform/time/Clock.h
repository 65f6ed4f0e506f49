#pragma once
// The source of real time for the frame loop. Tests and headless runs use the fake clock.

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

class SystemClock final : public Clock {
public:
    double now() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
    std::int64_t utcSeconds() const override {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }
};

class FakeClock final : public Clock {
public:
    double now() const override { return now_; }
    std::int64_t utcSeconds() const override { return utc_ + static_cast<std::int64_t>(now_); }
    void advance(double seconds) { now_ += seconds; }
    void setUtc(std::int64_t utc) { utc_ = utc; }

private:
    double now_ = 0;
    std::int64_t utc_ = 1'780'000'000;
};

}  // namespace platform
