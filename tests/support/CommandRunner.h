#pragma once
// Runs an external program for a test (the openssl command line, the sqlite3 shell, the program
// itself): a fixed argument vector, never a shell, the given text on its standard input, and its
// standard output and error collected.

#include <string>
#include <string_view>
#include <vector>

namespace platform::testing {

struct CommandResult {
    int exitCode = -1;  // -1 when it did not exit normally (signal, or could not be started)
    std::string out;
    std::string err;
};

// argv[0] is looked up on PATH.
CommandResult runCommand(const std::vector<std::string>& argv, std::string_view input = {});

// Runs a program as a user without a display would (DISPLAY and WAYLAND_DISPLAY unset), with
// `env` ("NAME=value") added to its environment.
CommandResult runWithoutDisplay(const std::string& program, const std::vector<std::string>& args,
                                const std::vector<std::string>& env = {});

// Whether argv0 can be found on PATH.
bool commandAvailable(std::string_view argv0);

}  // namespace platform::testing
