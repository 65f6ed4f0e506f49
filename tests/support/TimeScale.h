#pragma once
// How many times longer a test's real-time waits for the program may take than on the build
// machine: MAGAZINE_TEST_TIME_SCALE from the environment (a number from 1 to 1000; 1 when unset).
// A run under an emulator sets it (scripts/test-arm64), where the same program is many times
// slower. Only a test's patience scales (how long it waits, how long a simulated person takes
// over each key); the time-outs the product keeps are the product's and do not.

#include <chrono>

namespace platform::testing {

// std::runtime_error naming the variable when it is set to anything but such a number: a
// mistyped factor fails the run rather than passing silently at 1.
double timeScale();

// `duration` times the scale.
std::chrono::milliseconds scaled(std::chrono::milliseconds duration);
// Whole seconds times the scale, rounded up (for a script's waits).
int scaledSeconds(int seconds);

}  // namespace platform::testing
