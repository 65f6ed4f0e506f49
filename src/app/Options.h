#pragma once
// The command line of `magazine`, in one struct with its defaults:
//
//   app::Options options = app::defaultOptions();   // then change what the command line names

#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include <variant>

#include "platform/core/Log.h"

namespace app {

// The program's exit codes.
enum ExitCode : int {
    kExitOk = 0,
    kExitFailed = 1,        // a script's expectation failed, a script or the command line is wrong,
                            // or --check found errors
    kExitContent = 2,       // the product's content is broken
    kExitEnvironment = 3,   // the machine cannot run it: no display answers, the data folder is unusable
    kExitSignalBase = 128,  // + the signal that ended the run (SIGINT: 130, SIGTERM: 143)
};

struct Options {
    enum class Audio { Auto, Sdl, None };
    enum class Mode { Run, Check, ListComponents };

    Mode mode = Mode::Run;
    std::string contentDir;  // empty: the demo product
    std::string dataDir;     // empty: the XDG folders
    bool headless = false;
    std::string scriptPath;
    std::string screenshotsDir;  // empty: the current folder
    long frames = -1;            // < 0: no limit
    double fixedDt = 0;          // 0: the clock's (1/60 s when headless)
    platform::LogLevel logLevel = platform::LogLevel::Warning;
    bool quiet = false;  // --log-level quiet: no log lines at all
    std::optional<std::uint64_t> seed;
    Audio audio = Audio::Auto;
    bool debug = false;  // an author's run: the debug scene's and the area-drawing tool's doors show
    std::vector<std::string> switches;  // words of the system, such as disable_connectivity
    std::string platform;               // "desktop" or "mobile"; empty: the script's or the product's

    // A scripted or frame-limited run: repeatable, as fast as the machine.
    bool deterministic() const { return !scriptPath.empty() || frames >= 0; }
};

Options defaultOptions();

// The options of a command line, or the exit code when the program ends here (--help and
// --version print and give 0; a bad command line says why and gives kExitFailed).
std::variant<Options, int> parseCommandLine(int argc, char** argv);

// "magazine 0.1.0"
std::string versionText();

}  // namespace app
