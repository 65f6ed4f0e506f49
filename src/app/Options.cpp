/*
 * Turns the command line into one Options value, or into an exit code when the program ends at
 * once. parseCommandLine starts from the defaults in Options.h, lets CLI11 write most options
 * straight into that struct and collects the rest in locals, which are translated after the parse.
 * The parser holds references to both, so they must outlive cli.parse. Help, the version and
 * errors are printed here, so a caller that gets an int has nothing left to say.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <iostream>

#ifndef MAGAZINE_VERSION
// The build may define the real number; this fallback keeps a plain compile working and makes
// versionText give "magazine 0.0.0".
#define MAGAZINE_VERSION "0.0.0"
#endif

namespace app {

namespace {

const char* kFooter = R"(Log levels (--log-level, default warning):
  info       every line: the start-up steps, the scenes, the services
  warning    warnings and errors: what an author or a user should look at
  error      errors only
  exception  only exceptions that escaped a step
  quiet      no log lines; a fatal error is still printed once

Script commands (--script; README.md says what each does):
  wait S, wait-scene NAME [S], expect-scene NAME, expect-log "TEXT", expect-active NAME,
  expect-inactive NAME, screenshot NAME, quit; keys: key NAME, key-down NAME, key-up NAME,
  type "TEXT"; the mouse: move X Y, press [X Y], release, click X Y, click-object NAME,
  drag X1 Y1 X2 Y2; touches: tap X Y, tap-object NAME, swipe X1 Y1 X2 Y2, touch-down F X Y,
  touch-move F X Y, touch-up F (fingers 0-9); first command only: platform desktop|mobile.
  A run as a phone or tablet (--platform mobile) refuses the mouse's commands.

Exit codes:
  0        the run ended normally (a script's quit, --frames, the window closed); --check found no errors
  1        a script's expectation failed, a script or the command line is wrong, or --check found errors
  2        the product's content is broken (the message names the file, the object and the field)
  3        the machine cannot run it: no display answers, the data folder cannot be used
  128+N    ended by signal N (130: SIGINT, 143: SIGTERM), settings saved)";

}  // namespace

Options defaultOptions() { return Options{}; }

std::string versionText() { return std::string("magazine ") + MAGAZINE_VERSION; }

std::variant<Options, int> parseCommandLine(int argc, char** argv) {
    Options o = defaultOptions();
    CLI::App cli{
        "magazine: an interactive educational magazine for children.\n"
        "Without arguments it runs the demo product in a window.",
        "magazine"};
    cli.footer(kFooter);
    // These flags are no members of Options: version ends the program here, and the other two are
    // folded into the single mode once their conflict has been ruled out.
    bool check = false, listComponents = false, version = false;
    std::string logLevel = "warning", audio = "auto";
    std::uint64_t seed = 0;
    cli.add_flag("--version", version, "print the program's version and end");
    cli.add_flag("--check", check,
                 "check every scene and template of the product without running it; exit 1 on errors");
    cli.add_flag("--list-components", listComponents,
                 "print every component type with its fields, and the scene names the system opens");
    cli.add_option("--content", o.contentDir, "the product folder (default: the demo product)")
        ->option_text("DIR");
    cli.add_option("--data-dir", o.dataDir, "put the data, documents and application-data folders under DIR")
        ->option_text("DIR");
    cli.add_flag("--headless", o.headless, "run without a window (software renderer, silent audio)");
    cli.add_option("--script", o.scriptPath, "drive the run with a script (README.md lists the commands)")
        ->option_text("FILE");
    cli.add_option("--screenshots", o.screenshotsDir, "where the script's screenshots go (default: here)")
        ->option_text("DIR");
    // The range check applies only to a value that is given, so the default of -1, no limit, is
    // reached by leaving the option out. --frames 0 passes and already makes deterministic() true,
    // since that tests for frames >= 0.
    cli.add_option("--frames", o.frames, "end after N frames")
        ->check(CLI::NonNegativeNumber)
        ->option_text("N");
    // Zero is refused because fixedDt 0 is the struct's mark for following the clock.
    cli.add_option("--fixed-dt", o.fixedDt, "advance each frame by S seconds of game time")
        ->check(CLI::PositiveNumber)
        ->option_text("S");
    cli.add_option("--log-level", logLevel, "info, warning, error, exception or quiet (default warning)")
        ->check(CLI::IsMember({"info", "warning", "error", "exception", "quiet"}))
        ->option_text("LEVEL");
    // The option object is kept so that its count can tell --seed 0 from no seed at all; the value
    // alone is 0 in both cases.
    auto* seedOption =
        cli.add_option("--seed", seed, "seed of the random generator (a reproducible run)")->option_text("N");
    cli.add_option("--audio", audio, "sound output: auto (none when headless), sdl or none")
        ->check(CLI::IsMember({"auto", "sdl", "none"}))
        ->option_text("auto|sdl|none");
    cli.add_flag("--debug", o.debug,
                 "an author's run: shows the doors into the debug scene and the area-drawing tool");
    cli.add_option("--platform", o.platform,
                   "run as a desktop or as a phone or tablet (touch only, the device's folders); "
                   "default: the script's or product.json's \"platform\", else desktop")
        ->check(CLI::IsMember({"desktop", "mobile"}))
        ->option_text("desktop|mobile");
    cli.add_option("switches", o.switches, "switches of the system, such as disable_connectivity")
        ->option_text("WORD ...");
    try {
        // CLI11 reports a help request by throwing too, and CallForHelp derives from ParseError,
        // so it has to be caught first; otherwise --help would print to the error stream and give
        // kExitFailed.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return kExitOk;
    } catch (const CLI::ParseError& e) {
        std::cerr << "magazine: " << e.what() << "\nRun with --help for the options." << std::endl;
        return kExitFailed;
    }
    // Tested after the parse, so an invalid option beside --version still gives kExitFailed, while
    // --version together with --check and --list-components prints the version and gives 0.
    if (version) {
        std::cout << versionText() << std::endl;
        return kExitOk;
    }
    if (check && listComponents) {
        std::cerr << "magazine: --check and --list-components are separate runs" << std::endl;
        return kExitFailed;
    }
    o.mode = check            ? Options::Mode::Check
             : listComponents ? Options::Mode::ListComponents
                              : Options::Mode::Run;
    // IsMember has already limited the text to five words, so the last branch takes both exception
    // and quiet. Quiet thus carries the Exception level, and the flag set below is what tells the
    // two apart.
    if (logLevel == "info")
        o.logLevel = platform::LogLevel::Info;
    else if (logLevel == "warning")
        o.logLevel = platform::LogLevel::Warning;
    else if (logLevel == "error")
        o.logLevel = platform::LogLevel::Error;
    else
        o.logLevel = platform::LogLevel::Exception;
    o.quiet = logLevel == "quiet";
    if (seedOption->count() > 0) o.seed = seed;
    o.audio = audio == "sdl"    ? Options::Audio::Sdl
              : audio == "none" ? Options::Audio::None
                                : Options::Audio::Auto;
    return o;
}

}  // namespace app
