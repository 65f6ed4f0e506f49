#pragma once
// Tweens: values driven from a start to an end over game time, after the frame's routines.
//
//   platform::tween::move(transform, {0, 0, 0}, 0.5f).setEase(platform::Ease::InOutBack).setDelay(0.75f);
//
// A tween starts on the frame after it is made, captures its start value when its delay is over,
// and dies silently with its target. Handles stay safe after the tween has ended.
// Frame thread only; tween::start and the tween makers need a running engine with a tween
// system (std::logic_error otherwise).

#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Ref.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vec3.h"
#include "platform/reflection/Enum.h"
#include "platform/tween/Ease.h"

namespace platform {

class Transform;

enum class LoopType { Restart, Yoyo, Incremental };
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

template <>
struct EnumNames<LoopType> {
    static constexpr std::pair<std::string_view, LoopType> values[] = {
        {"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}};
};
template <>
struct EnumNames<RotateMode> {
    static constexpr std::pair<std::string_view, RotateMode> values[] = {{"Fast", RotateMode::Fast},
                                                                         {"FastBeyond360", RotateMode::FastBeyond360},
                                                                         {"WorldAxisAdd", RotateMode::WorldAxisAdd},
                                                                         {"LocalAxisAdd", RotateMode::LocalAxisAdd}};
};

// The running state of one tween (engine-internal; reached through Tween).
class TweenCore {
public:
    virtual ~TweenCore() = default;

    std::shared_ptr<const LifeFlag> targetLife;
    float duration = 0;
    float delay = 0;
    int loops = 1;  // total passes; -1 for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    std::optional<AnimationCurve> curve;
    std::function<void()> onComplete;

    std::uint64_t createdFrame = 0;
    double delayElapsed = 0;
    double elapsed = 0;  // within the current pass
    int pass = 0;
    bool started = false;
    bool finished = false;

    // Not finished, and its target (if any) alive.
    bool active() const { return !finished && (!targetLife || targetLife->alive); }
    // Moves on by dt seconds of game time, through the delay, passes and completion.
    void advance(double dt);
    // Jumps to the final value, then runs the completion callback.
    void complete();

protected:
    // Captures the start value.
    virtual void begin() = 0;
    // Applies the value at eased progress `eased` of pass `pass`.
    virtual void apply(float eased, int pass) = 0;

private:
    float easedAt(float linear, int pass) const;
    void finish();
};

class Tween {
public:
    // An empty handle: every call does nothing.
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

    // Waits this long (game time) before starting; returns this handle.
    Tween& setDelay(float seconds);
    // Shapes the progress with an ease; returns this handle.
    Tween& setEase(Ease ease);
    // Shapes the progress with a curve over [0, 1]; returns this handle.
    Tween& setEase(const AnimationCurve& curve);
    // Runs `passes` passes (-1: for ever) in the way of `type`; returns this handle.
    Tween& setLoops(int passes, LoopType type = LoopType::Restart);
    // Calls back once after the last pass (not when killed without completion).
    Tween& onComplete(std::function<void()> callback);

    // With completion: jumps to the final value (that of the last pass; a pass in progress of
    // an endless tween ends where that pass ends) and runs the completion callback. Without: the
    // tween stops where it is. Nothing happens to a tween that has ended.
    void kill(bool complete = false);
    // Whether the tween is still running (or waiting for its delay).
    bool isActive() const;
    // The length of all passes, without the delay; infinite for an endless tween.
    float duration(bool includeLoops = true) const;

private:
    std::weak_ptr<TweenCore> core_;
};

namespace tween {

// A tween of any value that can be interpolated, read and written through the given functions.
template <class T>
Tween to(std::function<T()> get, std::function<void(const T&)> set, T end, float duration,
         std::shared_ptr<const LifeFlag> targetLife);

// Moves the world position to `end` (or one axis of it) over `duration` seconds.
Tween move(Transform& t, Vec3 end, float duration);
Tween moveX(Transform& t, float end, float duration);
Tween moveY(Transform& t, float end, float duration);
Tween moveZ(Transform& t, float end, float duration);
// Scales the local scale to `end` (every axis to the same value, in the second form).
Tween scale(Transform& t, Vec3 end, float duration);
Tween scale(Transform& t, float end, float duration);
// Turns to Euler angles in degrees, the way `mode` says.
Tween rotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
// Shakes the position, rotation or scale around where it is by up to `strength`, `vibrato`
// times per second, in directions up to `randomness` degrees apart; back to the start at the end.
Tween shakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true);
Tween shakeRotation(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween shakeScale(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);

// Registers a tween with the running engine's tween system.
Tween start(std::shared_ptr<TweenCore> core);

// Kills every tween of a target.
void killAll(const LifeFlag* target, bool complete = false);

}  // namespace tween

// --- generic value tweens ----------------------------------------------------------------------

// The value a share t of the way from a to b; t outside [0, 1] goes beyond them (eases that
// overshoot, incremental loops). Overload it for other value types.
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 lerpUnclamped(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
inline Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// A tween of a value read and written through functions (what tween::to makes).
template <class T>
class ValueTween final : public TweenCore {
public:
    std::function<T()> get;
    std::function<void(const T&)> set;
    T from{}, end{};

protected:
    void begin() override { from = get(); }
    void apply(float eased, int pass) override {
        // An incremental loop moves its whole span on with every pass.
        float offset = loopType == LoopType::Incremental ? static_cast<float>(pass) : 0.0f;
        set(lerpUnclamped(from, end, offset + eased));
    }
};

template <class T>
Tween tween::to(std::function<T()> get, std::function<void(const T&)> set, T end, float duration,
                std::shared_ptr<const LifeFlag> targetLife) {
    auto core = std::make_shared<ValueTween<T>>();
    core->get = std::move(get);
    core->set = std::move(set);
    core->end = end;
    core->duration = duration;
    core->targetLife = std::move(targetLife);
    return start(core);
}

}  // namespace platform
