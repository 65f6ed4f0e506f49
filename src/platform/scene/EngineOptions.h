#pragma once
// How an engine is made: one set of options with their defaults, and one function that builds
// the engine from them. The program, the test harness and the benchmarks all build theirs here.
//
//   platform::EngineOptions options;            // the defaults: see each field
//   options.frames.fixedFrameDelta = 1.0 / 60;
//   options.display.kind = platform::EngineOptions::DisplayKind::Offscreen;
//   auto engine = platform::makeEngine(options);
//
// The engine is made in this order: its own state, the log's sinks, the folders, the random
// seed, the device kind, the component types, the product and its loading rules, the services
// layer's rule, the display, and the sound output.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/PlatformProfile.h"
#include "platform/resources/Product.h"
#include "platform/storage/Folders.h"
#include "platform/time/Clock.h"

namespace platform {

class TypeRegistry;

struct EngineOptions {
    enum class DisplayKind { None, Offscreen, Window };

    // Frame timing (a fixed frame time makes runs repeatable).
    EngineConfig frames;
    // The clock the frames read; null: the system clock.
    std::shared_ptr<Clock> clock;
    // Adds the program's component types to the engine's registry (the engine has its own
    // already); null: none.
    std::function<void(TypeRegistry&)> registerTypes;
    // Where the engine's log goes; removed with the engine.
    std::vector<std::shared_ptr<LogSink>> logSinks;
    // The engine's folders; none: the XDG folders of "magazine".
    std::optional<storage::FolderSet> folders;
    // Seeds the engine's random generator, so that its draws repeat; none: the entropy source.
    std::optional<std::uint64_t> seed;
    // The device kind the engine runs as; none: the build's own.
    std::optional<DeviceKind> device;
    // The product whose scenes the engine loads; may be set later on the scene manager.
    std::shared_ptr<const Product> product;
    // Whether a frame waits for the scene reads in flight (repeatable runs), and how many frames
    // an asynchronous load stays pending before it is activated.
    bool waitForAsyncLoads = false;
    int asyncLoadFrames = 0;
    // Whether the services layer does its work on the frame thread (repeatable runs).
    bool servicesInline = false;

    struct Display {
        DisplayKind kind = DisplayKind::None;
        int width = 1920;
        int height = 1080;
        // A window's title.
        std::string title = "magazine";
        // An offscreen display draws every frame, or only when a picture is asked for.
        bool drawEveryFrame = false;
    } display;

    // The sound output to install; none: the engine's null output, made on first use.
    std::optional<AudioSystem::Output> audio;
};

// Builds the engine on this thread (its frame thread; it becomes current here), in the order at
// the top of this file. Throws what a step throws (a window that cannot open among them);
// nothing of the engine is left then.
std::unique_ptr<Engine> makeEngine(const EngineOptions& options);

}  // namespace platform
