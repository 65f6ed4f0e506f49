// One frame of the engine's loop with 10,000 objects, each with a per-frame component, against
// a plain loop that makes the same 10,000 virtual calls through the base class. The ratio is the
// engine's overhead per frame over the calls themselves.
//
// Fair: the baseline's calls are real indirect calls. The component class has external linkage
// and each pointer passes through an optimisation barrier, so the compiler can neither inline
// the update nor prove the dynamic type (as it could for a class in an anonymous namespace
// called through its own type, which let it drop the call altogether).

#include <benchmark/benchmark.h>

#include <vector>

#include "Ratios.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Clock.h"

namespace bench_frame_loop {

constexpr int kObjects = 10'000;

class Spinner : public platform::Component {
    PLATFORM_COMPONENT(Spinner)
public:
    float angle = 0;

protected:
    void update() override { angle += 0.5f; }
};

// Reaches the protected per-frame callback through a pointer to member of the base class: the
// call dispatches through the vtable as the engine's loop does.
struct UpdateCall : platform::Component {
    static void call(platform::Component* c) { (c->*(&UpdateCall::update))(); }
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
    std::vector<platform::Component*> callbacks;
    for (int i = 0; i < kObjects; ++i) callbacks.push_back(&platform::SceneObject::create("o").addComponent<Spinner>());
    for (auto _ : state) {
        for (platform::Component* c : callbacks) {
            benchmark::DoNotOptimize(c);
            UpdateCall::call(c);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace bench_frame_loop

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {{"frame loop, 10,000 per-frame components / the same virtual calls", "EngineFrame", "PlainLoop", 1.2}});
}
