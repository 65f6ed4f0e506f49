#pragma once
// A particle system: an emitter that sends out small pictures (particles) which fly, fall, grow
// or shrink and change colour over their lifetime, drawn in the sorting-layer order with the
// other renderers. Authored in scene files:
//
//   { "type": "ParticleSystem", "sprite": "interface/star", "duration": 0.5, "looping": false,
//     "startLifetime": [0.6, 1.0], "startSpeed": [2, 4], "startSize": 0.3, "rateOverTime": 0,
//     "bursts": [ { "time": 0, "count": 30 } ], "gravityModifier": 0.5,
//     "shape": { "type": "Circle", "radius": 0.2 },
//     "sizeOverLifetime": { "keys": [ { "time": 0, "value": 1 }, { "time": 1, "value": 0.2 } ] },
//     "colorOverLifetime": { "keys": [ { "time": 0.6, "color": "#ffffffff" }, { "time": 1, "color": "#ffffff00" } ] },
//     "sortingLayer": "foreground" }
//
// A run: play() starts the emitter's clock at 0; it emits `rateOverTime` particles a second and
// each burst's count at its time (and again every `interval` for its `cycles`) until `duration`,
// then starts over when looping, or stops emitting. The system stays alive while it may still
// emit or has particles; when a run is over (no more emission and the last particle gone) it is
// stopped and raises `Stopped` once. stop() ends the emission (the particles live out their
// lives, or vanish with StopEmittingAndClear); pause() freezes everything until play().
//
// Simulated on game time after the frame's updates, routines and tweens (the late calls), so a
// run with fixed frames is the same every time. Random values come from the system's own
// generator, seeded from `randomSeed`, or from the process's generator when it is 0 (so the
// program's seed makes them repeat). Particles live in flat arrays sized for `maxParticles`
// when the run starts: a frame allocates nothing.
//
// The operations that take `withChildren` apply to the particle systems of the object's
// children as well.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/math/AnimationCurve.h"
#include "platform/render/Color.h"
#include "platform/render/ColorGradient.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/reflection/ContentCheck.h"

namespace platform {

// A value drawn at random between two ends for each particle: a number for a constant, or
// [min, max].
struct ParticleRange {
    float min = 0, max = 0;
    ParticleRange() = default;
    ParticleRange(float value) : min(value), max(value) {}  // NOLINT: a constant reads as one number
    ParticleRange(float lo, float hi) : min(lo), max(hi) {}
    friend bool operator==(const ParticleRange&, const ParticleRange&) = default;
};
template <>
struct FieldCodec<ParticleRange> {
    static Binder<ParticleRange> parse(const Json& j, ParseContext& c);
    static Json sample() { return Json::array({0.5, 1.5}); }
    static Json write(const ParticleRange& v);
};

// The authoring reference's text of a range: as a file writes it.
inline std::string fieldValueText(const ParticleRange& v) {
    if (v.min == v.max) return detail::numberText(v.min);
    return "[" + detail::numberText(v.min) + ", " + detail::numberText(v.max) + "]";
}

// A burst: `count` particles at `time` seconds into the run, repeated `cycles` times every
// `interval` seconds.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;

    template <class F>
    static void describeFields(F& f) {
        f.field("time", &ParticleBurst::time);
        f.field("count", &ParticleBurst::count);
        f.field("cycles", &ParticleBurst::cycles);
        f.field("interval", &ParticleBurst::interval);
    }
};

// Where particles start and which way they fly, in the object's space:
//   Circle: within `radius` of the centre (on its edge with emitFromEdge), outwards;
//   Cone:   along a base 2 × `radius` wide, upwards (+y), spread up to `angle` degrees to the
//           sides, farther at the base's ends;
//   Box:    anywhere in a box of `size` around the centre, upwards.
struct ParticleShape {
    enum class Type { Circle, Cone, Box };
    Type type = Type::Circle;
    float radius = 0.5f;
    float angle = 25;
    Vec2 size{1, 1};
    bool emitFromEdge = false;

    template <class F>
    static void describeFields(F& f) {
        f.field("type", &ParticleShape::type);
        f.field("radius", &ParticleShape::radius);
        f.field("angle", &ParticleShape::angle);
        f.field("size", &ParticleShape::size);
        f.field("emitFromEdge", &ParticleShape::emitFromEdge);
    }
};

template <>
struct EnumNames<ParticleShape::Type> {
    static constexpr std::pair<std::string_view, ParticleShape::Type> values[] = {
        {"Circle", ParticleShape::Type::Circle}, {"Cone", ParticleShape::Type::Cone}, {"Box", ParticleShape::Type::Box}};
};

enum class ParticleSimulationSpace { Local, World };
template <>
struct EnumNames<ParticleSimulationSpace> {
    static constexpr std::pair<std::string_view, ParticleSimulationSpace> values[] = {
        {"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}};
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// Every member: frame thread only.
class ParticleSystem : public Renderer {
    PLATFORM_COMPONENT(ParticleSystem)
public:
    ParticleSystem();
    ~ParticleSystem() override;

    // --- authored settings (read when a run starts and at every frame) ---
    float duration = 1;          // seconds of emission in one run
    bool looping = false;        // start over after `duration`
    bool playOnCreate = true;    // play when the component comes to life
    ParticleRange startLifetime = 1;  // seconds a particle lives
    ParticleRange startSpeed = 2;     // world units a second
    ParticleRange startSize = 0.25f;  // world units across
    Color startColor = Color::white();
    float gravityModifier = 0;  // times the standard gravity, 9.81 units/s² downwards
    int maxParticles = 1000;    // particles alive at once; more are not emitted
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    std::uint32_t randomSeed = 0;  // 0: a seed drawn from the process's generator for each run
    float rateOverTime = 10;       // particles a second
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;
    AnimationCurve sizeOverLifetime;    // times startSize over 0..1 of the life; no keys: 1
    ColorGradient colorOverLifetime;    // times startColor over 0..1 of the life; no keys: white
    std::shared_ptr<const Sprite> sprite;  // none: plain squares

    // Raised once when a run is over: no more emission and no particle left.
    Event<ParticleSystem&> Stopped;

    // Starts a run (from a stopped system) or goes on (from a paused one).
    void play(bool withChildren = true);
    // Ends the emission; the particles live on, or go at once with StopEmittingAndClear.
    void stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Freezes the emission and the particles until play().
    void pause(bool withChildren = true);
    // Removes every particle at once (the run goes on).
    void clear(bool withChildren = true);
    // Emits `count` particles now (within maxParticles), whatever the state.
    void emit(int count);

    // Whether it may still emit or has particles (or any child system does).
    bool isAlive(bool withChildren = true) const;
    // Running (emitting or with particles left) and not paused.
    bool isPlaying() const { return state_ == State::Playing; }
    // Neither playing nor paused: before the first play, after stop(), after a finished run.
    bool isStopped() const { return state_ == State::Stopped; }
    bool isPaused() const { return state_ == State::Paused; }
    // Whether it is still emitting in this run.
    bool isEmitting() const { return state_ != State::Stopped && emitting_; }
    // Particles alive now.
    int particleCount() const { return static_cast<int>(count_); }
    // Seconds into the current pass of the run.
    float time() const { return time_; }

    // Advances the system by `seconds` of game time, as a frame does (tests, previews).
    void simulate(float seconds);

    // The world box around the live particles; an empty box at the object without them.
    Bounds bounds() const override;
    void draw(DrawContext& context) const override;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("An emitter of small pictures that fly, fall, grow and change colour (the star burst).");
        f.field("duration", &ParticleSystem::duration);
        f.field("looping", &ParticleSystem::looping);
        f.field("playOnCreate", &ParticleSystem::playOnCreate);
        f.field("startLifetime", &ParticleSystem::startLifetime);
        f.field("startSpeed", &ParticleSystem::startSpeed);
        f.field("startSize", &ParticleSystem::startSize);
        f.field("startColor", &ParticleSystem::startColor);
        f.field("gravityModifier", &ParticleSystem::gravityModifier);
        f.field("maxParticles", &ParticleSystem::maxParticles);
        f.field("simulationSpace", &ParticleSystem::simulationSpace);
        f.field("randomSeed", &ParticleSystem::randomSeed);
        f.field("rateOverTime", &ParticleSystem::rateOverTime);
        f.field("bursts", &ParticleSystem::bursts);
        f.field("shape", &ParticleSystem::shape);
        f.field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
        f.field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
        f.field("sprite", &ParticleSystem::sprite);
        describeRendererFields<F, ParticleSystem>(f);
    }
    // What `magazine --check` asks of it beyond reading its fields (ParticleSystemChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void onCreate() override;
    void lateUpdate() override;

private:
    enum class State { Stopped, Playing, Paused };
    struct Particles;

    std::vector<ParticleSystem*> family(bool withChildren);
    std::vector<const ParticleSystem*> family(bool withChildren) const;
    void startRun();
    void step(float dt);
    void emitWindow(float from, float to);
    void spawn(int count);
    void removeAt(std::size_t i);
    void finishIfDone();
    float random01();
    float sample(const ParticleRange& range);
    void sanitize();

    State state_ = State::Stopped;
    bool emitting_ = false;
    bool stoppedRaised_ = true;
    float time_ = 0;
    float rateCarry_ = 0;
    std::vector<int> burstsFired_;
    std::uint64_t rng_ = 0;
    std::size_t count_ = 0;
    std::unique_ptr<Particles> particles_;
};

}  // namespace platform
