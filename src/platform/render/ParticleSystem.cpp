/*
 * Keeps living particles packed at the front of parallel arrays, with count_ marking where they
 * end. Each frame's late call runs one step: the living age and move, the dead are dropped, then
 * the emitter's time window is turned into bursts and a steady flow that fill free slots. Drawing
 * computes positions, sizes and colours into scratch arrays and hands them over in a single call.
 * The emitter's state and the particles' lives are separate: a stopped system goes on stepping
 * until its last particle is gone, and only then reports its end.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/EngineOwned.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/render/DrawContext.h"
#include "platform/time/Time.h"

namespace platform {

namespace {

constexpr float kGravity = 9.81f;
// A run longer than this many passes in one frame is cut to it (a huge frame of a short loop).
constexpr int kMaxPassesPerStep = 64;

// The white square drawn when a system has no sprite: one per engine.
struct PlainParticle {
    std::shared_ptr<const Sprite> sprite;
};
const Sprite& plainSprite() {
    auto& s = EngineOwned<PlainParticle, ParticleSystem>{}.get();
    // Made at the first draw that needs it, then shared by later ones.
    if (!s.sprite) {
        auto texture = Texture::create(1, 1, {Rgba{255, 255, 255, 255}});
        texture->filter = Texture::Filter::Point;
        s.sprite = Sprite::create(texture, {0, 0, 1, 1}, {0.5f, 0.5f}, 1);
    }
    return *s.sprite;
}

}  // namespace

// The particles, one array per quantity (the frame's loops run down each), all sized for
// maxParticles when a run starts; the draw's arrays are the frame's scratch space.
struct ParticleSystem::Particles {
    // Entries 0 to count_ - 1 are alive; what lies beyond is stale.
    std::vector<float> x, y, vx, vy, age, life, size;
    std::vector<Color> color;
    // Mutable because draw() is const and fills them anew each time.
    mutable std::vector<float> drawX, drawY, drawSize;
    mutable std::vector<Color> drawColor;

    // Resizes rather than reserves, so every index below n can be written. Growing keeps the
    // values of living particles.
    void reserve(std::size_t n) {
        for (auto* v : {&x, &y, &vx, &vy, &age, &life, &size, &drawX, &drawY, &drawSize}) v->resize(n);
        color.resize(n);
        drawColor.resize(n);
    }
    std::size_t capacity() const { return x.size(); }
};

ParticleSystem::ParticleSystem() : particles_(std::make_unique<Particles>()) {}
ParticleSystem::~ParticleSystem() = default;

Binder<ParticleRange> FieldCodec<ParticleRange>::parse(const Json& j, ParseContext& c) {
    ParticleRange v;
    // A single number sets both ends: 3 becomes 3 to 3. Ends in the wrong order are an error, not
    // swapped.
    if (j.is_number()) {
        v = ParticleRange(numberAs<float>(j, c));
    } else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        v = ParticleRange(numberAs<float>(j[0], c), numberAs<float>(j[1], c));
        if (v.min > v.max) c.fail("the range's first number (the least) is above its second (the most)");
    } else {
        c.fail("expected a number or [least, most], found " + jsonTypeName(j));
    }
    return [v](ParticleRange& out, BuildContext&) { out = v; };
}

Json FieldCodec<ParticleRange>::write(const ParticleRange& v) {
    // Equal ends are written as one number, which reads back as the same range.
    if (v.min == v.max) return v.min;
    return Json::array({v.min, v.max});
}

// --- runs ------------------------------------------------------------------------------------

void ParticleSystem::onCreate() {
    Renderer::onCreate();
    // Before play(), because a run sizes its arrays and burst counters from these settings. Only
    // this system is started; others have their own playOnCreate.
    sanitize();
    if (playOnCreate) play(false);
}

void ParticleSystem::sanitize() {
    // What an author can get wrong is reported by the content check; a run goes on with a
    // value that works, once told.
    auto warn = [this](const char* field, const char* what) {
        Log::warning("ParticleSystem on " + sceneObject().name() + ": " + field + " " + what);
    };
    if (rateOverTime < 0) {
        warn("rateOverTime", "is negative; nothing is emitted over time.");
        rateOverTime = 0;
    }
    if (startLifetime.max <= 0) warn("startLifetime", "is not above 0; no particle lives.");
    // A pass must have a length, since step() takes duration off the elapsed time for each pass of
    // a loop.
    if (duration <= 0) {
        warn("duration", "is not above 0; it counts as 1 s.");
        duration = 1;
    }
    if (maxParticles < 0) {
        warn("maxParticles", "is negative; no particle is emitted.");
        maxParticles = 0;
    }
    // A burst with count -5, cycles 0 and interval 0 becomes 0, 1 and 0.01; values that are
    // already valid stay.
    for (auto& b : bursts)
        if (b.count < 0 || b.cycles < 1 || b.interval <= 0) {
            warn("bursts", "has a burst with a negative count, no cycle or no interval; it counts as one burst of at least 0.");
            b.count = std::max(0, b.count);
            b.cycles = std::max(1, b.cycles);
            if (b.interval <= 0) b.interval = 0.01f;
        }
}

std::vector<ParticleSystem*> ParticleSystem::family(bool withChildren) {
    if (!withChildren) return {this};
    return sceneObject().getComponentsInChildren<ParticleSystem>(true);
}

std::vector<const ParticleSystem*> ParticleSystem::family(bool withChildren) const {
    if (!withChildren) return {this};
    auto all = sceneObject().getComponentsInChildren<ParticleSystem>(true);
    return {all.begin(), all.end()};
}

void ParticleSystem::play(bool withChildren) {
    for (ParticleSystem* p : family(withChildren)) {
        // A paused run goes on with its clock, counters and particles untouched. One already
        // playing is left alone, so calling play() twice does not restart it.
        if (p->state_ == State::Paused) {
            p->state_ = State::Playing;
            continue;
        }
        if (p->state_ == State::Playing) continue;
        p->startRun();
    }
}

// Resets the emitter but not count_: particles left from an earlier run fly on and take up room in
// the new one. Clearing stoppedRaised_ lets this run report its own end.
void ParticleSystem::startRun() {
    state_ = State::Playing;
    emitting_ = true;
    stoppedRaised_ = false;
    time_ = 0;
    rateCarry_ = 0;
    burstsFired_.assign(bursts.size(), 0);
    // A fixed seed gives each run the same random sequence; with 0 each run draws another.
    std::uint64_t seed = randomSeed != 0 ? randomSeed : static_cast<std::uint64_t>(Random::instance().nextNonNegative());
    rng_ = seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull;
    const auto wanted = static_cast<std::size_t>(std::max(0, maxParticles));
    // The arrays only grow, so later runs of the same size allocate nothing here.
    if (particles_->capacity() < wanted) particles_->reserve(wanted);
}

void ParticleSystem::stop(bool withChildren, ParticleStopBehavior behavior) {
    for (ParticleSystem* p : family(withChildren)) {
        p->emitting_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) p->count_ = 0;
        // Stopped even while particles remain; lateUpdate() still steps those. This also releases
        // the particles of a paused system. With none left, the end is reported at once.
        p->state_ = State::Stopped;
        p->finishIfDone();
    }
}

void ParticleSystem::pause(bool withChildren) {
    for (ParticleSystem* p : family(withChildren))
        if (p->state_ == State::Playing) p->state_ = State::Paused;
}

void ParticleSystem::clear(bool withChildren) {
    for (ParticleSystem* p : family(withChildren)) {
        p->count_ = 0;
        // If emission had already ended, removing the last particles ends the run here.
        p->finishIfDone();
    }
}

bool ParticleSystem::isAlive(bool withChildren) const {
    for (const ParticleSystem* p : family(withChildren))
        if (p->count_ > 0 || (p->state_ != State::Stopped && p->emitting_)) return true;
    return false;
}

// Called wherever a run may end: after a step, a stop or a clear. The flag keeps repeated calls
// from raising the event twice.
void ParticleSystem::finishIfDone() {
    // A run is over when nothing is emitted any more and the last particle has gone.
    if (stoppedRaised_ || count_ > 0 || (state_ != State::Stopped && emitting_)) return;
    // A paused run ends no sooner than the first step after play().
    if (state_ == State::Paused) return;
    state_ = State::Stopped;
    // State and flag are set before the event, and nothing is touched after it, so a handler may
    // call play() and start a new run.
    stoppedRaised_ = true;
    Stopped.raise(*this);
}

void ParticleSystem::lateUpdate() {
    if (state_ == State::Paused) return;
    // A stopped system is idle only once its particles are gone.
    if (state_ == State::Stopped && count_ == 0) return;
    step(static_cast<float>(Time::get().deltaTime()));
}

void ParticleSystem::simulate(float seconds) {
    if (state_ == State::Paused || seconds <= 0) return;
    step(seconds);
}

// --- one step --------------------------------------------------------------------------------

void ParticleSystem::step(float dt) {
    Particles& p = *particles_;
    // The particles first: ageing, falling, flying; the dead go (the last takes their place).
    const float fall = -kGravity * gravityModifier * dt;
    // The index stays put after a removal, because the particle moved into the slot has not had
    // its step yet.
    for (std::size_t i = 0; i < count_;) {
        p.age[i] += dt;
        if (p.age[i] >= p.life[i]) {
            removeAt(i);
            continue;
        }
        // Speed changes before position: with gravityModifier 1, dt 0.1 and vy 2, vy becomes 1.019
        // and the particle rises 0.1019.
        p.vy[i] += fall;
        p.x[i] += p.vx[i] * dt;
        p.y[i] += p.vy[i] * dt;
        ++i;
    }
    // Then this step's share of the run's emission, pass by pass of a loop.
    if (state_ == State::Playing && emitting_) {
        float from = time_, to = time_ + dt;
        // One turn for each pass the step touches. With looping, duration 0.5, time 0.4 and dt
        // 0.7, the windows are 0.4 to 0.5, 0 to 0.5 and 0 to 0.1, and the clock ends at 0.1. New
        // particles come after the movement, so they first move in the next step.
        for (int pass = 0; pass < kMaxPassesPerStep; ++pass) {
            if (to < duration) {
                emitWindow(from, to);
                time_ = to;
                break;
            }
            emitWindow(from, duration);
            if (!looping) {
                time_ = duration;
                // The state stays Playing until the last particle dies; finishIfDone() then ends
                // the run.
                emitting_ = false;
                break;
            }
            to -= duration;
            from = 0;
            time_ = to;
            // Each pass of a loop fires its bursts afresh.
            std::fill(burstsFired_.begin(), burstsFired_.end(), 0);
        }
    }
    finishIfDone();
}

void ParticleSystem::emitWindow(float from, float to) {
    // A looping step that ends exactly on a pass's end leaves an empty window from 0 to 0.
    if (to <= from) return;
    // Bursts added during a run have no counter yet and wait for the next run.
    for (std::size_t b = 0; b < bursts.size() && b < burstsFired_.size(); ++b) {
        const ParticleBurst& burst = bursts[b];
        // Only the window's end is tested; the counter keeps a cycle from firing twice. Time 0,
        // interval 0.25 and 3 cycles fire twice in a window up to 0.3, and the third waits for
        // 0.5. A cycle counts as fired even if there is no room for its particles.
        while (burstsFired_[b] < burst.cycles && burst.time + burstsFired_[b] * burst.interval < to) {
            ++burstsFired_[b];
            spawn(burst.count);
        }
    }
    // Fractions carry over between steps: at 10 a second and steps of 0.0625 s, the carry is
    // 0.625, then 1.25, which emits one and keeps 0.25.
    rateCarry_ += rateOverTime * (to - from);
    if (rateCarry_ >= 1) {
        const float whole = std::floor(rateCarry_);
        rateCarry_ -= whole;
        spawn(static_cast<int>(whole));
    }
}

void ParticleSystem::emit(int count) {
    const auto wanted = static_cast<std::size_t>(std::max(0, maxParticles));
    // The arrays may still be empty if no run has started.
    if (particles_->capacity() < wanted) particles_->reserve(wanted);
    // Lets a stopped system report its end again once these particles have died.
    if (state_ == State::Stopped) stoppedRaised_ = false;
    spawn(count);
}

void ParticleSystem::spawn(int count) {
    Particles& p = *particles_;
    // Both limits matter: maxParticles may change during a run, while the arrays keep their length
    // until the next run or emit().
    const std::size_t room = std::min(p.capacity(), static_cast<std::size_t>(std::max(0, maxParticles)));
    const Transform& t = transform();
    const bool world = simulationSpace == ParticleSimulationSpace::World;
    Vec3 origin, ax, ay;
    if (world) {
        // The transformed origin and unit axes carry the object's position, rotation and scale, so
        // each particle needs only a weighted sum of them.
        origin = t.transformPoint({0, 0, 0});
        ax = t.transformPoint({1, 0, 0}) - origin;
        ay = t.transformPoint({0, 1, 0}) - origin;
    }
    for (int k = 0; k < count && count_ < room; ++k) {
        const float life = sample(startLifetime);
        const float speed = sample(startSpeed);
        const float size = sample(startSize);
        float px = 0, py = 0, dx = 0, dy = 1;
        switch (shape.type) {
            case ParticleShape::Type::Circle: {
                const float angle = random01() * 2 * std::numbers::pi_v<float>;
                // The square root spreads particles evenly over the area: a draw of 0.25 lands at
                // half the radius, inside which lies a quarter of the disc.
                const float r = shape.emitFromEdge ? shape.radius : shape.radius * std::sqrt(random01());
                dx = std::cos(angle);
                dy = std::sin(angle);
                px = dx * r;
                py = dy * r;
                break;
            }
            case ParticleShape::Type::Cone: {
                const float u = random01() * 2 - 1;
                // With a base, one draw sets both place and lean, so the lean grows towards the
                // ends: u = 0.5 with angle 25 gives 12.5 degrees. A base of no width draws the
                // lean separately.
                const float spread = (shape.radius > 0 ? u : random01() * 2 - 1) * shape.angle;
                const float rad = spread * std::numbers::pi_v<float> / 180;
                px = u * shape.radius;
                dx = -std::sin(rad);
                dy = std::cos(rad);
                break;
            }
            case ParticleShape::Type::Box:
                // Centred on the object: a size of 2 gives offsets from -1 up to 1. The direction
                // stays straight up.
                px = (random01() - 0.5f) * shape.size.x;
                py = (random01() - 0.5f) * shape.size.y;
                break;
        }
        // Takes no slot, and keeps every stored life above 0, which draw() divides by.
        if (life <= 0) continue;
        if (world) {
            // Start and direction through the transform; the flight is the world's from then on.
            const Vec3 at = origin + ax * px + ay * py;
            Vec3 dir = ax * dx + ay * dy;
            const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
            // Brought to length 1, so the object's scale does not change the speed.
            if (len > 0) dir = dir * (1 / len);
            px = at.x;
            py = at.y;
            dx = dir.x;
            dy = dir.y;
        }
        const std::size_t i = count_++;
        p.x[i] = px;
        p.y[i] = py;
        p.vx[i] = dx * speed;
        p.vy[i] = dy * speed;
        p.age[i] = 0;
        p.life[i] = life;
        p.size[i] = size;
        p.color[i] = startColor;
    }
}

// Fills the gap with the last living particle, in constant time but without keeping the order. A
// quantity added to the arrays must be copied here too. The scratch arrays are left out, since
// each draw refills them.
void ParticleSystem::removeAt(std::size_t i) {
    Particles& p = *particles_;
    const std::size_t last = --count_;
    if (i == last) return;
    p.x[i] = p.x[last];
    p.y[i] = p.y[last];
    p.vx[i] = p.vx[last];
    p.vy[i] = p.vy[last];
    p.age[i] = p.age[last];
    p.life[i] = p.life[last];
    p.size[i] = p.size[last];
    p.color[i] = p.color[last];
}

float ParticleSystem::random01() {
    // splitmix64: small, fast, and the same on every machine.
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result runs from 0 up to, but never reaching, 1.
    return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}

float ParticleSystem::sample(const ParticleRange& range) {
    // A constant uses up no random number, so turning a range into one shifts the values drawn
    // after it.
    if (range.min == range.max) return range.min;
    return range.min + (range.max - range.min) * random01();
}

// --- drawing ---------------------------------------------------------------------------------

Bounds ParticleSystem::bounds() const {
    if (count_ == 0) return {transform().position(), {}};
    const Particles& p = *particles_;
    const Transform& t = transform();
    const bool world = simulationSpace == ParticleSimulationSpace::World;
    // World particles already hold world positions; an identity frame lets one formula serve both
    // spaces.
    const Vec3 origin = world ? Vec3{} : t.transformPoint({0, 0, 0});
    const Vec3 ax = world ? Vec3{1, 0, 0} : t.transformPoint({1, 0, 0}) - origin;
    const Vec3 ay = world ? Vec3{0, 1, 0} : t.transformPoint({0, 1, 0}) - origin;
    // The first particle replaces all four, and there is at least one here.
    float lx = INFINITY, ly = INFINITY, hx = -INFINITY, hy = -INFINITY;
    for (std::size_t i = 0; i < count_; ++i) {
        const Vec3 c = origin + ax * p.x[i] + ay * p.y[i];
        const float half = p.size[i] * 0.5f;
        lx = std::min(lx, c.x - half);
        hx = std::max(hx, c.x + half);
        ly = std::min(ly, c.y - half);
        hy = std::max(hy, c.y + half);
    }
    // Particles have no depth of their own, so the box lies flat at the object's z.
    const float z = t.position().z;
    return {{(lx + hx) / 2, (ly + hy) / 2, z}, {hx - lx, hy - ly, 0}};
}

void ParticleSystem::draw(DrawContext& context) const {
    if (count_ == 0) return;
    const Particles& p = *particles_;
    const Sprite& picture = sprite ? *sprite : plainSprite();
    const Transform& t = transform();
    const bool world = simulationSpace == ParticleSimulationSpace::World;
    // Local particles go through the object's transform; their size follows its x scale.
    const Vec3 origin = world ? Vec3{} : t.transformPoint({0, 0, 0});
    const Vec3 ax = world ? Vec3{1, 0, 0} : t.transformPoint({1, 0, 0}) - origin;
    const Vec3 ay = world ? Vec3{0, 1, 0} : t.transformPoint({0, 1, 0}) - origin;
    // The length of the transformed x axis, so rotation does not matter: an axis of (0, 2) gives
    // 2.
    const float sizeScale = world ? 1 : std::sqrt(ax.x * ax.x + ax.y * ax.y);
    const bool sizeCurve = !sizeOverLifetime.keys.empty(), colorCurve = !colorOverLifetime.keys.empty();
    // With no shift, turn or scale in x and y, positions are copied without the arithmetic.
    const bool plain = origin.x == 0 && origin.y == 0 && ax.x == 1 && ax.y == 0 && ay.x == 0 && ay.y == 1;
    for (std::size_t i = 0; i < count_; ++i) {
        // Runs from 0 to just below 1, since step() removes a particle as soon as its age reaches
        // its life.
        const float life = p.age[i] / p.life[i];
        if (plain) {
            p.drawX[i] = p.x[i];
            p.drawY[i] = p.y[i];
        } else {
            p.drawX[i] = origin.x + ax.x * p.x[i] + ay.x * p.y[i];
            p.drawY[i] = origin.y + ax.y * p.x[i] + ay.y * p.y[i];
        }
        p.drawSize[i] = p.size[i] * sizeScale * (sizeCurve ? sizeOverLifetime.Evaluate(life) : 1.0f);
        p.drawColor[i] = colorCurve ? p.color[i] * colorOverLifetime.Evaluate(life) : p.color[i];
    }
    const Rect& r = picture.rect();
    // Size is the width and this ratio gives the height: a 32 x 16 picture has 0.5. A picture
    // without width counts as square.
    context.drawUprightSprites(*picture.texture(), r, r.width > 0 ? r.height / r.width : 1, count_, p.drawX.data(),
                               p.drawY.data(), p.drawSize.data(), p.drawColor.data());
}

}  // namespace platform
