#pragma once
// The engine a benchmark measures: fixed frames on a fake clock (1/60 s unless `options` gives
// another frame time), and an offscreen display that draws nothing (the sprite benchmark measures
// drawing). `options` gives the rest (the system's types, for one, or a display of its own). A
// benchmark that never draws asks for no display at all: an offscreen display's surface is 8 MiB
// of memory at 1920×1080.

#include <memory>

#include "platform/scene/EngineOptions.h"

enum class BenchDisplay { Offscreen, None };

inline std::unique_ptr<platform::Engine> makeHeadlessEngine(platform::EngineOptions options = {},
                                                            BenchDisplay display = BenchDisplay::Offscreen) {
    if (!options.frames.fixedFrameDelta) options.frames.fixedFrameDelta = 1.0 / 60.0;
    options.clock = std::make_shared<platform::FakeClock>();
    if (display == BenchDisplay::Offscreen && options.display.kind == platform::EngineOptions::DisplayKind::None)
        options.display = {.kind = platform::EngineOptions::DisplayKind::Offscreen, .width = 1920, .height = 1080};
    return platform::makeEngine(options);
}
