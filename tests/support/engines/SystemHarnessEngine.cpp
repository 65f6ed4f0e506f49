// The harness engine of the system's test programs: the system's component types and checks.

#include "app/SystemEngine.h"
#include "support/Harness.h"

platform::EngineOptions platform::testing::harnessEngineOptions() { return systemEngineOptions(); }
