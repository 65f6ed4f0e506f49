// One frame of the engine's loop with 10,000 objects, each with a per-frame component, against
// a plain loop over the same 10,000 callbacks. The ratio is the engine's overhead per frame.

#include <benchmark/benchmark.h>

#include <iostream>

#include "Ratios.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Clock.h"

namespace {

constexpr int kObjects = 10'000;

class Spinner : public platform::Component {
    PLATFORM_COMPONENT(Spinner)
public:
    float angle = 0;
    void update() override { angle += 0.5f; }
};

void EngineFrame(benchmark::State& state) {
    platform::EngineConfig config;
    config.fixedFrameDelta = 1.0 / 60.0;
    platform::Engine engine(config, std::make_shared<platform::FakeClock>());
    for (int i = 0; i < kObjects; ++i) platform::SceneObject::create("o").addComponent<Spinner>();
    engine.runFrame();  // starts
    for (auto _ : state) engine.runFrame();
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void PlainLoop(benchmark::State& state) {
    platform::EngineConfig config;
    platform::Engine engine(config, std::make_shared<platform::FakeClock>());
    std::vector<Spinner*> spinners;
    for (int i = 0; i < kObjects; ++i)
        spinners.push_back(&platform::SceneObject::create("o").addComponent<Spinner>());
    // The same virtual callbacks, called through the base class as the loop does.
    std::vector<platform::Component*> callbacks(spinners.begin(), spinners.end());
    for (auto _ : state) {
        for (auto* c : callbacks) static_cast<Spinner*>(c)->update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, {{"engine frame / plain loop", "EngineFrame", "PlainLoop"}});
}
