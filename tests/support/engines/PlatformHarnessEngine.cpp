// The harness engine of the engine layer's own tests: the engine layer's types only, so that
// they link the engine layer's libraries and nothing of the system.

#include "support/Harness.h"

platform::EngineOptions platform::testing::harnessEngineOptions() { return {}; }
