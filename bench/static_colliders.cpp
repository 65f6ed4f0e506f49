// A frame of the engine with 10,000 static box colliders and nothing moving, against Box2D
// stepping a world that holds the same 10,000 static bodies.
//
// Fair: both sides hold the same shapes in a Box2D world and step it once per frame (the frame
// runs at the physics rate here). The engine's side also runs its whole frame loop (input, the
// sync of colliders to bodies, contacts, routines, tweens, the rest) over the 10,000 objects:
// that overhead is what the ratio shows, and the absolute target bounds it.

#include <box2d/box2d.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "Ratios.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/time/Clock.h"

namespace {

constexpr int kColliders = 10'000;
constexpr double kStep = 1.0 / 50.0;

platform::Vec3 place(int i) { return {-50 + 1.0f * static_cast<float>(i % 100), -50 + 1.0f * static_cast<float>(i / 100), 0}; }

void EngineFrame(benchmark::State& state) {
    platform::EngineConfig config;
    config.fixedFrameDelta = kStep;
    config.fixedPhysicsDelta = kStep;
    platform::Engine engine(config, std::make_shared<platform::FakeClock>());
    for (int i = 0; i < kColliders; ++i) {
        auto& o = platform::SceneObject::create("static");
        o.transform().setPosition(place(i));
        o.addComponent<platform::BoxCollider2D>().size = {0.8f, 0.8f};
    }
    for (int i = 0; i < 3; ++i) engine.runFrame();
    for (auto _ : state) engine.runFrame();
}

void Box2DStep(benchmark::State& state) {
    b2World world(b2Vec2(0, -9.81f));
    for (int i = 0; i < kColliders; ++i) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(place(i).x, place(i).y);
        b2PolygonShape shape;
        shape.SetAsBox(0.4f, 0.4f);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        world.CreateBody(&def)->CreateFixture(&fixture);
    }
    for (int i = 0; i < 3; ++i) world.Step(static_cast<float>(kStep), 8, 3);
    for (auto _ : state) world.Step(static_cast<float>(kStep), 8, 3);
}

BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(Box2DStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv, {{"frame, 10,000 static colliders, nothing moving / Box2D step of the same world", "EngineFrame", "Box2DStep", 0, 0.3e-3}});
}
