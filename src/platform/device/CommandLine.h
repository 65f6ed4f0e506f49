#pragma once
// The process's command-line arguments, the program's name first, as the program was started.
// Set by the program once its engine exists; empty otherwise. Frame thread only.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class CommandLine {
public:
    static void set(std::vector<std::string> arguments);
    static const std::vector<std::string>& arguments();
    // Whether one argument is exactly `argument`.
    static bool has(std::string_view argument);
};

}  // namespace platform
