#pragma once
// The options of an engine that runs the system: the defaults, with the system's component
// types. The program, the test harness and the benchmarks start from these.

#include "platform/scene/EngineOptions.h"

platform::EngineOptions systemEngineOptions();
