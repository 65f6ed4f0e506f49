// One frame of the pointer processor, with the button held and move capture on (the frame that
// casts the most: one hit test for PRESSED and one for the hover), against a bare loop of
// point-in-box tests over the same colliders' world boxes.
//
//   Overlapping: 1,000 subscribed sprites on ten numbered layers, all under the pointer.
//   Spread:      10,000 subscribed sprites, 3 of them under the pointer.
//
// The ratios printed at the end are processor frame / bare loop (a frame makes two hit tests, so
// half of it is one hit test against one bare pass), and the shares of a frame that its point
// queries and its main-camera lookup take.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Ratios.h"
#include "input/MouseEventProccessor.h"
#include "input/MouseEventSystem.h"
#include "input/SceneObjectExtension.h"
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

// Lets the benchmark call the processor's frame step by itself, without the rest of the frame.
class MeasuredProcessor : public MouseEventProccessor {
public:
    using MouseEventProccessor::update;
};

struct Box {
    float minX, minY, maxX, maxY;
};

struct Scene {
    std::unique_ptr<platform::Engine> engine;
    MeasuredProcessor* processor = nullptr;
    std::vector<platform::BoxCollider2D*> colliders;
    long long delivered = 0;

    // `under` of the `count` sprites lie under the pointer at the world origin; the rest are
    // spread on a grid away from it.
    Scene(int count, int under) {
        platform::EngineConfig config;
        config.fixedFrameDelta = 1.0 / 60.0;
        engine = std::make_unique<platform::Engine>(config, std::make_shared<platform::FakeClock>());
        auto display = std::make_shared<platform::OffscreenDisplay>(1920, 1080);
        display->setDrawEveryFrame(false);
        engine->addSystem(display);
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

void ProcessorFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) scene.processor->update();
    if (scene.delivered == 0) state.SkipWithError("nothing was delivered");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BarePointInBox(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::vector<Box> boxes;
    for (auto* c : scene.colliders) {
        auto p = c->transform().position();
        boxes.push_back({p.x - c->size.x / 2, p.y - c->size.y / 2, p.x + c->size.x / 2, p.y + c->size.y / 2});
    }
    const float x = 0.0f, y = 0.0f;
    for (auto _ : state) {
        int inside = 0;
        for (const Box& b : boxes) inside += (x >= b.minX && x <= b.maxX && y >= b.minY && y <= b.maxY) ? 1 : 0;
        benchmark::DoNotOptimize(inside);
        if (inside != state.range(1)) state.SkipWithError("wrong number of boxes under the pointer");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The two platform calls a hit test is made of, for the breakdown of a frame.
void MainCameraLookup(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(platform::Camera::main());
}

void PointQuery(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto& physics = platform::Physics2D::get();
    for (auto _ : state) benchmark::DoNotOptimize(physics.raycastAll({0, 0}, {0, 0}));
}

BENCHMARK(ProcessorFrame)->Args({1000, 1000})->Args({10000, 3})->Unit(benchmark::kMicrosecond);
BENCHMARK(BarePointInBox)->Args({1000, 1000})->Args({10000, 3})->Unit(benchmark::kMicrosecond);
BENCHMARK(MainCameraLookup)->Args({1000, 1000})->Args({10000, 3})->Unit(benchmark::kMicrosecond);
BENCHMARK(PointQuery)->Args({1000, 1000})->Args({10000, 3})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {{"1,000 overlapping under the pointer: processor frame / bare point-in-box loop", "ProcessorFrame/1000/1000",
          "BarePointInBox/1000/1000"},
         {"10,000 colliders, 3 under the pointer: processor frame / bare point-in-box loop", "ProcessorFrame/10000/3",
          "BarePointInBox/10000/3"},
         {"1,000 overlapping: one point query / processor frame", "PointQuery/1000/1000", "ProcessorFrame/1000/1000"},
         {"10,000 colliders: one point query / processor frame", "PointQuery/10000/3", "ProcessorFrame/10000/3"},
         {"10,000 colliders: main-camera lookup / processor frame", "MainCameraLookup/10000/3", "ProcessorFrame/10000/3"}});
}
