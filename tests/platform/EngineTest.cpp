#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/EngineOwned.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/device/QualitySettings.h"
#include "platform/device/Screen.h"
#include "platform/services/ServicesLayer.h"
#include "platform/storage/Folders.h"
#include "support/Harness.h"
#include "platform/text/Font.h"

using namespace platform;

namespace {

// Counts its callbacks through pointers the test supplies. `fixed` and `quits` are used without a
// check, so both must be set before a frame runs; `destroyed` may stay null.
class Stepper : public Component {
    PLATFORM_COMPONENT(Stepper)
public:
    int* fixed = nullptr;
    int* quits = nullptr;
    int* destroyed = nullptr;
    void fixedUpdate() override { ++*fixed; }
    void onApplicationQuit() override { ++*quits; }
    void onDestroy() override {
        if (destroyed) ++*destroyed;
    }
};

// Holds 7 until something assigns to it, and must read 7 again under each new engine.
struct Counter {
    static inline EngineOwned<int, Counter, 7> value;
};

}  // namespace

// Each engine makes its modules' state afresh and destroys it with itself: the second engine
// sees nothing of what the first one changed.
TEST(EngineState, TwoEnginesOneAfterTheOtherStartClean) {
    int resizes = 0;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first engine" : "second engine");
        // Lives for one turn of the loop, so the first engine is gone before the second is made.
        Engine engine(EngineConfig{}, std::make_shared<FakeClock>());
        EXPECT_EQ(Screen::currentResolution(), (Resolution{1920, 1080, 0}));
        EXPECT_FALSE(Screen::fullScreen());
        EXPECT_EQ(QualitySettings::switchCount(), 0);
        // A fresh engine starts at the highest quality level.
        EXPECT_EQ(QualitySettings::currentLevel(), QualitySettings::count() - 1);
        EXPECT_FALSE(Device::neverSleep());
        EXPECT_EQ(Device::crashMetadata("LOADED_SCENE"), "");
        EXPECT_EQ(Font::defaultFile(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        EXPECT_EQ(ServicesLayer::get().state(), ServicesLayer::State::Uninitialized);
        EXPECT_EQ(Counter::value.get(), 7);

        Screen::resized().add([&](int, int) { ++resizes; });
        Screen::setResolution(800, 600, true);
        QualitySettings::setLevel(0);
        Device::setNeverSleep();
        Device::setCrashMetadata("LOADED_SCENE", "Interface");
        Font::setDefaultFile("/nowhere/font.ttf");
        ServicesLayer::get().setState(ServicesLayer::State::Failed);
        Counter::value = 9;
        EXPECT_EQ(Counter::value.get(), 9);
    }
    EXPECT_EQ(resizes, 2);  // each engine's handler saw its own change only
    // Without an engine the value lives apart, and the next engine's start clears it.
    Counter::value = 3;
    EXPECT_EQ(Counter::value.get(), 3);
    // The 3 assigned while no engine existed must not leak into this one.
    Engine engine(EngineConfig{}, std::make_shared<FakeClock>());
    EXPECT_EQ(Counter::value.get(), 7);
}

// With two engines, a thread an engine starts carries it (bindCurrent); a thread that carries
// none has no engine, since it cannot tell which; with one engine, every thread sees it.
TEST(EngineState, AWorkerSeesTheEngineThatStartedIt) {
    auto seenFrom = [](auto work) {
        const Engine* seen = nullptr;
        std::thread([&] {
            try {
                seen = work();
            } catch (const std::logic_error&) {
            }
        }).join();
        return seen;
    };
    auto current = [] { return &Engine::current(); };
    Engine a(EngineConfig{}, std::make_shared<FakeClock>());
    EXPECT_EQ(seenFrom(current), &a);
    Engine b(EngineConfig{}, std::make_shared<FakeClock>());
    EXPECT_EQ(&Engine::current(), &b);
    EXPECT_EQ(seenFrom(current), nullptr);
    EXPECT_EQ(seenFrom(Engine::bindCurrent(current)), &b);
    {
        Engine::Scope scope(a);
        EXPECT_EQ(seenFrom(Engine::bindCurrent(current)), &a);
        Counter::value = 1;
    }
    EXPECT_EQ(Counter::value.get(), 7);  // b's own
    Engine::Scope scope(a);
    EXPECT_EQ(Counter::value.get(), 1);
}

// Two engines side by side, each starting its services layer on a thread: each thread runs for
// the engine that started it (its folders), and each engine waits for its own at its end.
TEST(EngineState, EachEnginesServicesStartOnAThreadOfThatEngine) {
    struct Seen {
        const Engine* engine = nullptr;
        std::filesystem::path folder;
    };
    std::vector<std::unique_ptr<platform::testing::Harness>> engines;
    std::vector<Seen> seen(2);
    std::vector<std::shared_ptr<const AsyncOperation>> started;
    for (int i = 0; i < 2; ++i) engines.push_back(std::make_unique<platform::testing::Harness>());
    for (int i = 0; i < 2; ++i) {
        Engine::Scope scope(engines[i]->engine());
        auto& layer = ServicesLayer::get();
        layer.setRunInline(false);
        layer.setInitializer([&seen, i] { seen[i] = {&Engine::current(), storage::Folders::persistentData()}; });
        started.push_back(layer.initializeAsync());
    }
    for (int frame = 0; frame < 600 && !(started[0]->isDone() && started[1]->isDone()); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (auto& h : engines) h->step();
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("engine " + std::to_string(i));
        Engine::Scope scope(engines[i]->engine());
        ASSERT_TRUE(started[i]->isDone());
        EXPECT_EQ(ServicesLayer::get().state(), ServicesLayer::State::Initialized);
        EXPECT_EQ(seen[i].engine, &engines[i]->engine());
        EXPECT_EQ(seen[i].folder, storage::Folders::under(engines[i]->dataDir()).persistentData);
    }
    // A start still running when its engine ends is waited for: it never sees the engine gone.
    std::atomic<bool> ranToItsEnd = false;
    {
        platform::testing::Harness h;
        auto& layer = ServicesLayer::get();
        layer.setRunInline(false);
        layer.setInitializer([&ranToItsEnd] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ranToItsEnd = Engine::exists() && !storage::Folders::persistentData().empty();
        });
        layer.initializeAsync();
    }
    EXPECT_TRUE(ranToItsEnd);
}

TEST(EngineLoop, WorkerThreadsHandResultsToTheFrameThread) {
    platform::testing::Harness h;
    std::thread::id ranOn;
    // The queue is captured by value when the thread is made, so the worker does not touch the
    // engine to find it.
    std::thread worker([&, queue = h.engine().mainThread()] {
        queue->post([&] { ranOn = std::this_thread::get_id(); });
    });
    worker.join();
    // A default id stands for no thread. The worker has been joined, so its callback is posted for
    // certain but has not run.
    EXPECT_EQ(ranOn, std::thread::id());  // not before the frame
    h.step();
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    int late = 0;
    h.engine().mainThread()->postDelayedRealtime(0.2, [&] { ++late; });
    h.engine().time().setTimeScale(0);  // real time goes on without game time
    // 11 frames of 1/60 s are about 0.183 s, short of the 0.2 s delay; two more make about 0.217
    // s. Going from 11 to 13 avoids frame 12, which falls right on the limit, where rounding could
    // decide.
    h.step(11);
    EXPECT_EQ(late, 0);
    h.step(2);
    EXPECT_EQ(late, 1);
}

TEST(EngineLoop, PhysicsStepsFollowGameTimeAtTheFixedStep) {
    platform::testing::Harness h;
    int fixed = 0, quits = 0;
    auto& s = SceneObject::create("s").addComponent<Stepper>();
    s.fixed = &fixed;
    s.quits = &quits;
    h.advance(1.0);  // 60 frames of 1/60 s at a 0.02 s step
    // 1.0 s over 0.02 s gives 50 steps in 60 frames, so some frames run no step at all.
    EXPECT_EQ(fixed, 50);
    EXPECT_DOUBLE_EQ(h.engine().time().fixedDeltaTime(), 0.02);
}

TEST(EngineLoop, QuitRaisesQuittingOnceThenDestroysEverything) {
    int fixed = 0, quits = 0, destroyed = 0, handlers = 0;
    platform::testing::Harness h;
    auto& s = SceneObject::create("s").addComponent<Stepper>();
    s.fixed = &fixed;
    s.quits = &quits;
    s.destroyed = &destroyed;
    // A persistent object has to go too, or the object count at the end would not be 0.
    SceneObject::create("kept").setPersistent();
    h.engine().quittingHandlers.push_back([&] { ++handlers; });
    h.engine().quit(3);
    h.engine().quit(4);  // the first code stands
    // More frames than the quit needs, so a second round of quit callbacks would show in the
    // counts.
    h.step(3);
    EXPECT_TRUE(h.engine().stopped());
    EXPECT_EQ(h.engine().exitCode(), 3);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(handlers, 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(h.engine().objectCount(), 0u);
}

TEST(EngineLoop, LoadTimeHooksRunOnceBeforeTheFirstSceneIsBuilt) {
    platform::testing::Harness h;
    std::vector<std::string> order;
    h.engine().scenes().addLoadTimeHook([&] { order.push_back("hook"); });
    h.engine().scenes().sceneLoaded.add([&](const std::string& name) { order.push_back(name); });
    h.loadSceneText("First", R"({"objects": []})");
    h.loadSceneText("Second", R"({"objects": []})");
    // The hook comes before the first scene's name and is not repeated for the second.
    EXPECT_EQ(order, (std::vector<std::string>{"hook", "First", "Second"}));
}

TEST(Log, ASinkThatThrowsLosesItsLineAndTheOthersStillGetIt) {
    // Logging runs inside the handlers of other failures (out of memory among them): a sink
    // that throws there must not turn one failure into the end of the process.
    struct Throwing final : platform::LogSink {
        int calls = 0;
        void write(const platform::LogLine&) override {
            ++calls;
            throw std::bad_alloc();
        }
    };
    auto throwing = std::make_shared<Throwing>();
    const auto id = platform::Log::addSink(throwing);
    platform::ScopedLogCapture after;  // added after the throwing one
    EXPECT_NO_THROW(platform::Log::error("first"));
    EXPECT_NO_THROW(platform::Log::exception(std::make_exception_ptr(std::runtime_error("boom")), "ctx"));
    EXPECT_NO_THROW(platform::Log::exception(std::make_exception_ptr(42), "odd"));
    platform::Log::removeSink(id);
    EXPECT_EQ(throwing->calls, 3);
    EXPECT_TRUE(after->contains(platform::LogLevel::Error, "first"));
    EXPECT_TRUE(after->contains(platform::LogLevel::Exception, "ctx: boom"));
    EXPECT_TRUE(after->contains(platform::LogLevel::Exception, "odd: unknown exception"));
}
