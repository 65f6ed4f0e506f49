/*
 * Drives values over time: a maker fills a core and passes it to start, which gives the system
 * shared ownership and the caller a weak handle. Once a frame the system advances the unfinished
 * cores added in earlier frames; a core works through its delay, captures its start value, counts
 * passes and applies the eased progress. The finished flag is the common end mark: handles and
 * cores set it, and the system drops marked cores after its loop.
 */
#include "platform/tween/Tween.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenSystem.h"

namespace platform {

// --- the running state ---------------------------------------------------------------------------

float TweenCore::easedAt(float linear, int passIndex) const {
    // A yoyo runs its odd passes mirrored: in pass 1 a linear progress of 0.25 is eased as 0.75. A
    // completed two-pass yoyo therefore ends at progress 0, its start.
    bool backwards = loopType == LoopType::Yoyo && passIndex % 2 == 1;
    float t = backwards ? 1 - linear : linear;
    return curve ? curve->Evaluate(t) : evaluateEase(ease, t);
}

void TweenCore::advance(double dt) {
    if (!active()) {
        finished = true;
        return;
    }
    if (!started) {
        delayElapsed += dt;
        if (delayElapsed + 1e-9 < delay) return;
        // Only the time beyond the delay counts towards the first pass: with a delay of 0.75 and
        // two steps of 0.5, dt becomes 0.25.
        dt = delayElapsed - delay;
        started = true;
        begin();
    }
    elapsed += dt;
    // Without this exit a zero duration would be divided by below, and an endless tween would
    // never leave the loop.
    if (duration <= 0) {
        complete();
        return;
    }
    // One long step may cross several passes. With duration 0.5, three loops and elapsed 1.2, two
    // rounds leave elapsed 0.2 in pass 2, and progress 0.4 is applied; the passes skipped over get
    // no apply of their own.
    while (elapsed + 1e-9 >= duration) {
        if (loops >= 0 && pass + 1 >= loops) {
            complete();
            return;
        }
        elapsed -= duration;
        // The tolerance in the loop condition can end a pass a hair early, which would leave a
        // negative rest.
        if (elapsed < 0) elapsed = 0;
        ++pass;
    }
    apply(easedAt(static_cast<float>(elapsed / duration), pass), pass);
}

void TweenCore::complete() {
    if (finished) return;
    // Completing during the delay still captures the start value first, since apply works from it.
    if (!started) {
        started = true;
        begin();
    }
    // An endless tween ends where its current pass ends.
    int last = loops >= 0 ? std::max(loops, 1) - 1 : pass;
    apply(easedAt(1.0f, last), last);
    finish();
}

void TweenCore::finish() {
    // Marked before the callback runs, so a kill from inside it does nothing. The callback is
    // moved out so that whatever it captured is released afterwards.
    finished = true;
    if (onComplete) {
        auto callback = std::move(onComplete);
        callback();
    }
}

// --- the handle --------------------------------------------------------------------------------

Tween& Tween::setDelay(float seconds) {
    if (auto c = core_.lock()) c->delay = seconds < 0 ? 0 : seconds;
    return *this;
}

Tween& Tween::setEase(Ease ease) {
    if (auto c = core_.lock()) {
        c->ease = ease;
        c->curve.reset();
    }
    return *this;
}

Tween& Tween::setEase(const AnimationCurve& curve) {
    if (auto c = core_.lock()) c->curve = curve;
    return *this;
}

Tween& Tween::setLoops(int passes, LoopType type) {
    if (auto c = core_.lock()) {
        // Zero passes become one, and every negative number becomes -1, the endless mark.
        c->loops = passes < 0 ? -1 : std::max(passes, 1);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (auto c = core_.lock()) c->onComplete = std::move(callback);
    return *this;
}

void Tween::kill(bool complete) {
    auto c = core_.lock();
    if (!c || c->finished) return;
    // The target is gone, so even a kill with completion must not apply a value; complete does not
    // check this itself.
    if (!c->active()) {
        c->finished = true;
        return;
    }
    if (complete) c->complete();
    else c->finished = true;
}

bool Tween::isActive() const {
    auto c = core_.lock();
    return c && c->active();
}

float Tween::duration(bool includeLoops) const {
    auto c = core_.lock();
    if (!c) return 0;
    if (!includeLoops) return c->duration;
    if (c->loops < 0) return std::numeric_limits<float>::infinity();
    return c->duration * static_cast<float>(c->loops);
}

// --- the system --------------------------------------------------------------------------------

TweenSystem& TweenSystem::get() {
    Engine& engine = Engine::current();
    if (auto* s = engine.system<TweenSystem>()) return *s;
    auto system = std::make_shared<TweenSystem>();
    engine.addSystem(system);
    return *system;
}

void TweenSystem::add(std::shared_ptr<TweenCore> core) {
    // The frame stamp makes advanceTweens skip the core for the rest of this frame.
    core->createdFrame = Engine::current().time().frameCount();
    tweens_.push_back(std::move(core));
}

void TweenSystem::advanceTweens(double deltaTime) {
    const std::uint64_t frame = Engine::current().time().frameCount();
    const std::size_t n = tweens_.size();  // tweens made by callbacks start next frame
    for (std::size_t i = 0; i < n; ++i) {
        // A callback may add tweens and make the vector reallocate, so the loop goes by index and
        // holds its own shared pointer instead of a reference.
        auto core = tweens_[i];
        if (core->finished || core->createdFrame >= frame) continue;
        Engine::guarded("tween", [&] { core->advance(deltaTime); });
    }
    // Erasing waits until the loop is over, so the indices stay valid.
    std::erase_if(tweens_, [](auto& c) { return c->finished; });
}

std::size_t TweenSystem::activeCount() const {
    std::size_t n = 0;
    for (auto& c : tweens_) n += c->active();
    return n;
}

// --- transform tweens ----------------------------------------------------------------------------

namespace {

std::shared_ptr<const LifeFlag> lifeOf(Transform& t) { return t.sceneObject().lifeFlag(); }

class RotateTween final : public TweenCore {
public:
    Transform* target = nullptr;
    Vec3 endEuler;
    RotateMode mode = RotateMode::Fast;

protected:
    void begin() override {
        startRotation_ = target->rotation();
        startEuler_ = target->eulerAngles();
        endRotation_ = Quat::euler(endEuler);
    }
    void apply(float eased, int passIndex) override {
        float e = eased;
        // Pass 2 at eased 0.25 gives 2.25 spans from the start, so each pass goes on where the
        // last one ended.
        if (loopType == LoopType::Incremental) e += static_cast<float>(passIndex);
        switch (mode) {
            // A quaternion does not keep whole turns, so a turn from 0 to 720 degrees needs the
            // next mode, which interpolates the angles themselves.
            case RotateMode::Fast: target->setRotation(Quat::slerp(startRotation_, endRotation_, e)); break;
            case RotateMode::FastBeyond360: target->setEulerAngles(startEuler_ + (endEuler - startEuler_) * e); break;
            // The angles are an amount to add, scaled before conversion: 90 degrees at 0.5 adds
            // 45. Multiplying on the left turns about the world's axes, on the right about the
            // object's own.
            case RotateMode::WorldAxisAdd: target->setRotation(Quat::euler(endEuler * e) * startRotation_); break;
            case RotateMode::LocalAxisAdd: target->setRotation(startRotation_ * Quat::euler(endEuler * e)); break;
        }
    }

private:
    Quat startRotation_, endRotation_;
    Vec3 startEuler_;
};

// Shakes swing about the start value with `vibrato` swings a second, each in a direction that
// alternates and strays by up to `randomness` degrees' worth; they end where they started.
class ShakeTween final : public TweenCore {
public:
    enum class What { Position, Rotation, Scale };
    Transform* target = nullptr;
    What what = What::Position;
    Vec3 strength;
    int vibrato = 10;
    float randomness = 90;
    bool snapping = false;
    bool fadeOut = true;

protected:
    void begin() override {
        origin_ = read();
        int swings = std::max(1, static_cast<int>(std::lround(vibrato * duration)));
        auto& random = Random::instance();
        auto unit = [&random] { return random.value() * 2 - 1; };
        // A stray of 0 alternates strictly between 1 and -1, and 1 is wholly random. At 90 degrees
        // it is 0.5, so on an even swing a unit() of 0.5 gives 0.5 + 0.25 = 0.75 of the strength.
        float stray = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
        offsets_.assign(static_cast<std::size_t>(swings) + 1, Vec3{});
        for (int i = 0; i < swings; ++i) {
            float side = i % 2 == 0 ? 1.0f : -1.0f;
            Vec3 d{side * (1 - stray) + unit() * stray, side * (1 - stray) + unit() * stray,
                   side * (1 - stray) + unit() * stray};
            offsets_[static_cast<std::size_t>(i)] = Vec3::scale(d, strength);
        }
        offsets_.back() = Vec3{};
    }
    void apply(float eased, int) override {
        // Eases that overshoot would otherwise index outside the offsets.
        float t = std::clamp(eased, 0.0f, 1.0f);
        if (t >= 1.0f) return write(origin_);
        // With 5 swings, t = 0.5 gives at = 2.5: halfway from offsets_[1] to offsets_[2]. The
        // first swing starts from zero, so the shake begins without a jump.
        float at = t * static_cast<float>(offsets_.size() - 1);
        auto i = static_cast<std::size_t>(at);
        float f = at - static_cast<float>(i);
        Vec3 a = i == 0 ? Vec3{} : offsets_[i - 1];
        Vec3 offset = a + (offsets_[i] - a) * f;
        if (fadeOut) offset = offset * (1 - t);
        Vec3 v = origin_ + offset;
        // Snapping rounds the resulting coordinates, not the offset; the last write restores the
        // exact origin, unrounded.
        if (snapping) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
        write(v);
    }

private:
    Vec3 read() const {
        switch (what) {
            case What::Position: return target->position();
            case What::Rotation: return target->localEulerAngles();
            case What::Scale: return target->localScale();
        }
        return {};
    }
    void write(Vec3 v) {
        switch (what) {
            case What::Position: target->setPosition(v); break;
            case What::Rotation: target->setLocalEulerAngles(v); break;
            case What::Scale: target->setLocalScale(v); break;
        }
    }
    Vec3 origin_;
    std::vector<Vec3> offsets_;
};

// One axis of the world position; the other two stay where they are at each step.
Tween moveAxis(Transform& t, float Vec3::*axis, float end, float duration) {
    return tween::to<float>([&t, axis] { return t.position().*axis; },
                            [&t, axis](const float& v) {
                                // Reading the position afresh lets tweens of different axes run on
                                // one transform at the same time.
                                Vec3 p = t.position();
                                p.*axis = v;
                                t.setPosition(p);
                            },
                            end, duration, lifeOf(t));
}

Tween shake(Transform& t, ShakeTween::What what, float duration, Vec3 strength, int vibrato, float randomness,
            bool snapping, bool fadeOut) {
    auto core = std::make_shared<ShakeTween>();
    core->target = &t;
    core->targetLife = lifeOf(t);
    core->what = what;
    core->duration = duration;
    core->strength = strength;
    core->vibrato = vibrato;
    core->randomness = randomness;
    core->snapping = snapping;
    core->fadeOut = fadeOut;
    return tween::start(core);
}

}  // namespace

namespace tween {

Tween start(std::shared_ptr<TweenCore> core) {
    Tween handle{core};
    // The handle is made first because the move empties core. It is weak, so from here on the
    // system keeps the tween alive.
    TweenSystem::get().add(std::move(core));
    return handle;
}

void killAll(const LifeFlag* target, bool complete) {
    for (auto& c : TweenSystem::get().tweens())
        if (c->targetLife.get() == target) Tween(c).kill(complete);
}

Tween move(Transform& t, Vec3 end, float duration) {
    return to<Vec3>([&t] { return t.position(); }, [&t](const Vec3& v) { t.setPosition(v); }, end, duration, lifeOf(t));
}

Tween moveX(Transform& t, float end, float duration) { return moveAxis(t, &Vec3::x, end, duration); }
Tween moveY(Transform& t, float end, float duration) { return moveAxis(t, &Vec3::y, end, duration); }
Tween moveZ(Transform& t, float end, float duration) { return moveAxis(t, &Vec3::z, end, duration); }

Tween scale(Transform& t, Vec3 end, float duration) {
    return to<Vec3>([&t] { return t.localScale(); }, [&t](const Vec3& v) { t.setLocalScale(v); }, end, duration,
                    lifeOf(t));
}

Tween scale(Transform& t, float end, float duration) { return scale(t, Vec3{end, end, end}, duration); }

Tween rotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode) {
    auto core = std::make_shared<RotateTween>();
    core->target = &t;
    core->targetLife = lifeOf(t);
    core->endEuler = endEuler;
    core->mode = mode;
    core->duration = duration;
    return start(core);
}

Tween shakePosition(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
    return shake(t, ShakeTween::What::Position, duration, strength, vibrato, randomness, snapping, fadeOut);
}

Tween shakeRotation(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return shake(t, ShakeTween::What::Rotation, duration, strength, vibrato, randomness, false, fadeOut);
}

Tween shakeScale(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return shake(t, ShakeTween::What::Scale, duration, strength, vibrato, randomness, false, fadeOut);
}

}  // namespace tween

}  // namespace platform
