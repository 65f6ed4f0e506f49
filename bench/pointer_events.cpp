// The pointer's hit test and the pointer processor's frame, against Box2D's own broad-phase
// query plus the exact point test on the same bodies.
//
//   Overlapping: 1,000 subscribed sprites on ten numbered layers, all under the pointer.
//   Spread:      10,000 subscribed sprites, 3 of them under the pointer.
//
// A processor frame here has the button held and move capture on: the frame that casts the
// most (one hit test for PRESSED and one for the hover) and delivers two events. The pointer
// moves by half a pixel between frames (and between hit tests of the hit-test benchmark), so
// each frame asks the world afresh, as after a physics step; only the second hit test of a
// frame finds the world's last answer still valid.
//
// Fair: the baseline is what a program on Box2D alone does to find what lies under a point: a
// world holding the same boxes as static bodies, b2World::QueryAABB on the point, and
// b2Fixture::TestPoint on each candidate, collecting the hits into a reused list. The measured
// side does that too and then picks the top-most hit in render order.

#include <box2d/box2d.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Ratios.h"
#include "input/MouseEventProccessor.h"
#include "input/MouseEventSystem.h"
#include "input/SceneObjectExtension.h"
#include "HeadlessEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenDisplay.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"

namespace {

// Lets the benchmark call the processor's frame step and hit test by themselves.
class MeasuredProcessor : public MouseEventProccessor {
public:
    using MouseEventProccessor::hitTest;
    using MouseEventProccessor::processAt;
};

struct Scene {
    std::unique_ptr<platform::Engine> engine;
    MeasuredProcessor* processor = nullptr;
    std::vector<platform::BoxCollider2D*> colliders;
    long long delivered = 0;

    // `under` of the `count` sprites lie under the pointer at the world origin; the rest are
    // spread on a grid away from it.
    Scene(int count, int under) {
        engine = makeHeadlessEngine();
        auto& processorObject = platform::SceneObject::create("MOUSE_EVENT_PROCCESSOR");
        processor = &processorObject.addComponent<MeasuredProcessor>();
        processor->captureMouseMouveEvents = true;
        auto& cam = platform::SceneObject::create("Main Camera");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<platform::Camera>();
        for (int i = 0; i < count; ++i) {
            auto& o = platform::SceneObject::create("sprite" + std::to_string(i));
            if (i < under) {
                o.transform().setPosition({0.001f * static_cast<float>(i % 100), 0, 0});
            } else {
                int cell = i - under;
                o.transform().setPosition({-9 + 0.18f * static_cast<float>(cell % 100) + 0.09f, 1 + 0.04f * static_cast<float>(cell / 100), 0});
            }
            auto& r = o.addComponent<platform::SpriteRenderer>();
            r.sortingLayerName = "layer" + std::to_string(i % 10);
            r.sortingOrder = i % 7;
            auto& box = o.addComponent<platform::BoxCollider2D>();
            box.size = i < under ? platform::Vec2{2, 2} : platform::Vec2{0.15f, 0.03f};
            colliders.push_back(&box);
            GetOrAddComponent<MouseEventSystem>(o).MouseEvent.add([this](platform::SceneObject*, MouseEventType) { ++delivered; });
        }
        // The pointer rests on the screen centre with the button held.
        platform::Input::movePointer({960, 540});
        platform::Input::pressButton(0);
        engine->runFrame();
        engine->runFrame();
    }
};

// The same boxes as static bodies in a world of their own.
struct Box2DScene {
    b2World world{b2Vec2(0, -9.81f)};
    explicit Box2DScene(const Scene& scene) {
        for (auto* c : scene.colliders) {
            b2BodyDef def;
            def.type = b2_staticBody;
            auto p = c->transform().position();
            def.position.Set(p.x, p.y);
            b2Body* body = world.CreateBody(&def);
            b2PolygonShape shape;
            shape.SetAsBox(c->size.x / 2, c->size.y / 2);
            b2FixtureDef fixture;
            fixture.shape = &shape;
            fixture.isSensor = true;
            body->CreateFixture(&fixture);
        }
        world.Step(1.0f / 60, 8, 3);
    }
};

struct PointHits final : b2QueryCallback {
    b2Vec2 point{0, 0};
    std::vector<b2Fixture*> hits;
    bool ReportFixture(b2Fixture* fixture) override {
        if (fixture->TestPoint(point)) hits.push_back(fixture);
        return true;
    }
};

// Two screen positions half a pixel apart, over the same colliders, and their world points.
const platform::Vec3 kPointer[2] = {{960, 540, 0}, {960.5f, 540, 0}};
const b2Vec2 kWorldPoint[2] = {{0, 0}, {0.005f, 0}};

void HitTest(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(scene.processor->hitTest(kPointer[i ^= 1]));
    if (!scene.processor->hitTest(kPointer[0])) state.SkipWithError("nothing under the pointer");
}

void Box2DQuery(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Box2DScene world(scene);
    PointHits query;
    int i = 0;
    for (auto _ : state) {
        query.point = kWorldPoint[i ^= 1];
        b2AABB box;
        box.lowerBound = box.upperBound = query.point;
        query.hits.clear();
        world.world.QueryAABB(&query, box);
        benchmark::DoNotOptimize(query.hits.data());
    }
    if (query.hits.size() != static_cast<std::size_t>(state.range(1))) state.SkipWithError("wrong number of boxes under the pointer");
}

void ProcessorFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    int i = 0;
    for (auto _ : state) scene.processor->processAt(kPointer[i ^= 1]);
    if (scene.delivered == 0) state.SkipWithError("nothing was delivered");
}

BENCHMARK(HitTest)->Args({1000, 1000})->Args({10000, 3})->Unit(benchmark::kMicrosecond);
BENCHMARK(Box2DQuery)->Args({1000, 1000})->Args({10000, 3})->Unit(benchmark::kMicrosecond);
BENCHMARK(ProcessorFrame)->Args({1000, 1000})->Args({10000, 3})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {{"pointer hit test, 10,000 colliders spread, 3 under / Box2D query + exact test", "HitTest/10000/3", "Box2DQuery/10000/3", 2.0},
         {"pointer hit test, 1,000 overlapping / Box2D query + exact test", "HitTest/1000/1000", "Box2DQuery/1000/1000", 2.0},
         // 1.5×: 20 µs against a quiet machine's 13.3 µs query.
         {"pointer frame (2 hit tests, 2 deliveries), 1,000 overlapping / one Box2D query", "ProcessorFrame/1000/1000",
          "Box2DQuery/1000/1000", 1.5},
         {"pointer frame, 10,000 spread / one Box2D query", "ProcessorFrame/10000/3", "Box2DQuery/10000/3"}});
}
