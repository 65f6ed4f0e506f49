#pragma once
// Tweens: values driven from a start to an end over game time, after the frame's routines.
//
//   platform::tween::move(transform, {0, 0, 0}, 0.5f).setEase(platform::Ease::InOutBack).setDelay(0.75f);
//
// A tween starts on the frame after it is made, captures its start value when its delay is over,
// and dies silently with its target. Handles stay safe after the tween has ended.

#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Ref.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Enum.h"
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

    bool active() const { return !finished && (!targetLife || targetLife->alive); }
    void advance(double dt);
    void complete();  // to the final value, then the completion callback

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
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween& setDelay(float seconds);
    Tween& setEase(Ease ease);
    Tween& setEase(const AnimationCurve& curve);
    Tween& setLoops(int passes, LoopType type = LoopType::Restart);
    Tween& onComplete(std::function<void()> callback);

    // With completion: jumps to the final value (that of the last pass; a pass in progress of
    // an endless tween ends where that pass ends) and runs the completion callback. Without: the
    // tween stops where it is. Nothing happens to a tween that has ended.
    void kill(bool complete = false);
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

Tween move(Transform& t, Vec3 end, float duration);
Tween moveX(Transform& t, float end, float duration);
Tween moveY(Transform& t, float end, float duration);
Tween moveZ(Transform& t, float end, float duration);
Tween scale(Transform& t, Vec3 end, float duration);
Tween scale(Transform& t, float end, float duration);
Tween rotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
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
