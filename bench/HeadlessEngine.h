#pragma once
// The engine a benchmark measures: fixed 1/60 s frames on a fake clock, and an offscreen display
// that draws nothing (the sprite benchmark measures drawing).

#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/OffscreenDisplay.h"
#include "platform/time/Clock.h"

inline std::unique_ptr<platform::Engine> makeHeadlessEngine() {
    platform::EngineConfig config;
    config.fixedFrameDelta = 1.0 / 60.0;
    auto engine = std::make_unique<platform::Engine>(config, std::make_shared<platform::FakeClock>());
    auto display = std::make_shared<platform::OffscreenDisplay>(1920, 1080);
    display->setDrawEveryFrame(false);
    engine->addSystem(display);
    return engine;
}
