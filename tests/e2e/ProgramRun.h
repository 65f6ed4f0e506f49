#pragma once
// The program itself, run as a user starts it (without a display), for the whole-program tests.

#include <string>
#include <vector>

#include "support/CommandRunner.h"

struct ProgramRun {
    int exitCode = -1;
    std::string output;  // standard output and error
};

inline ProgramRun runMagazine(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    auto r = platform::testing::runWithoutDisplay(MAGAZINE_BINARY, args, env);
    return {r.exitCode, r.out + r.err};
}
