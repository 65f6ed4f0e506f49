#pragma once
// Starting other programs: a web page or a folder in the desktop's own program, or a program
// by its path. Programs are started with an argument vector and never through a shell, so no
// text from content or settings can change what runs. Tests and scripted runs put a starter of
// their own in place (nothing is started for real then).

#include <functional>
#include <string>
#include <vector>

namespace platform {

class Processes {
public:
    // Starts argv[0] (looked up on PATH when it has no "/") with the arguments; returns false,
    // with a warning logged, when it cannot be started. Does not wait for it. Frame thread only.
    static bool start(const std::vector<std::string>& argv);
    // Opens a web address or a folder with the desktop's opener ("xdg-open"); false when it
    // cannot be started. Frame thread only.
    static bool open(const std::string& urlOrPath);

    using Starter = std::function<bool(const std::vector<std::string>& argv)>;
    // Replaces how programs are started for the running engine (a test records the calls); an
    // empty starter puts the real one back. Frame thread only.
    static void setStarter(Starter starter);
};

}  // namespace platform
