#pragma once
// The engine a benchmark measures: fixed 1/60 s frames on a fake clock, and an offscreen display
// that draws nothing (the sprite benchmark measures drawing). `options` gives the rest (the
// system's types, for one, or a display of its own).

#include <memory>

#include "platform/scene/EngineOptions.h"

inline std::unique_ptr<platform::Engine> makeHeadlessEngine(platform::EngineOptions options = {}) {
    options.frames.fixedFrameDelta = 1.0 / 60.0;
    options.clock = std::make_shared<platform::FakeClock>();
    if (options.display.kind == platform::EngineOptions::DisplayKind::None)
        options.display = {.kind = platform::EngineOptions::DisplayKind::Offscreen, .width = 1920, .height = 1080};
    return platform::makeEngine(options);
}
