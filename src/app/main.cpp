// magazine: runs a product (the demo when none is named), in a window or headless; checks a
// product's content; prints the authoring reference.

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/ComponentReference.h"
#include "app/Options.h"
#include "app/ProductChecks.h"
#include "app/Script.h"
#include "platform/device/Processes.h"
#include "persistence/SaveDataManager.h"
#include "persistence/SettingsFactory.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/CommandLine.h"
#include "platform/device/PlatformProfile.h"
#include "platform/render/Camera.h"
#include "platform/resources/Product.h"
#include "platform/scene/ContentChecker.h"
#include "platform/scene/EngineOptions.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ServicesLayer.h"
#include "platform/storage/DeviceStorage.h"
#include "platform/storage/PackedProduct.h"
#include "platform/storage/Folders.h"
#include "platform/time/Clock.h"
#include "platform/video/VideoSettings.h"
#include "startup/AndroidInit.h"
#include "startup/GlobalInit.h"
#include "startup/ProductConfig.h"
#include "app/SystemEngine.h"

namespace fs = std::filesystem;
using namespace app;

namespace {

volatile std::sig_atomic_t endingSignal = 0;

void onEndingSignal(int signal) { endingSignal = signal; }

// SIGINT and SIGTERM end the run at the end of the frame, the way quitting does; a second one
// ends the process at once.
void catchEndingSignals() {
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// How long an ending signal waits for the settings' writes in flight (a busy preference store
// is tried again for up to 2.5 s).
constexpr std::chrono::seconds kFlushLimit{3};

bool settingsBeingWritten() {
    auto* settings =
        dynamic_cast<VetraUtils::Data::SaveDataManager*>(VetraUtils::Data::SettingsFactory::Settings());
    return settings && !settings->saveFile().FileWriteDone();
}

fs::path executableDir() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

// The demo product: beside the source tree, beside the build folder, or where `cmake --install`
// put it (<prefix>/share/magazine/content/demo).
fs::path defaultContent() {
    for (auto candidate : {fs::current_path() / "content/demo", executableDir() / "../content/demo",
                           executableDir() / "../share/magazine/content/demo"}) {
        std::error_code ec;
        if (fs::is_regular_file(candidate / "product.json", ec)) return fs::weakly_canonical(candidate);
    }
    return fs::current_path() / "content/demo";
}

// The standard screens installed with the program: beside the source tree, beside the build
// folder, or where `cmake --install` put them (<prefix>/share/magazine/content/standard).
std::vector<fs::path> standardScreens() {
    for (auto candidate : {executableDir() / "../content/standard", fs::current_path() / "content/standard",
                           executableDir() / "../share/magazine/content/standard"}) {
        std::error_code ec;
        if (fs::is_directory(candidate / "scenes", ec)) return {fs::weakly_canonical(candidate)};
    }
    return {};
}

// The desktop services layer makes sure the persistent data folder exists and can be written.
void prepareDataFolder(const fs::path& dir) {
    fs::create_directories(dir);
    auto probe = dir / platform::storage::Folders::kWriteProbe;
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        if (!(out << "ok"))
            throw std::runtime_error("the data folder " + dir.string() + " cannot be written");
    }
    fs::remove(probe);
}

// An error of the machine or the product found before the first frame.
int fatal(const std::string& message, int code) {
    std::cerr << "magazine: " << message << std::endl;
    return code;
}

// The product's folder: --content, else a phone's product, packed with the application and
// unpacked at its first start, else the demo; the exit code when it cannot be unpacked.
std::variant<fs::path, int> productFolder(const Options& options) {
    if (!options.contentDir.empty()) return fs::path(options.contentDir);
    try {
        if (auto packed = platform::storage::PackedProduct::onDevice(versionText())) return *packed;
    } catch (const std::exception& e) {
        return fatal(std::string("the product cannot be unpacked: ") + e.what(), kExitEnvironment);
    }
    return defaultContent();
}

// An engine that runs no frame, for reading content: the system's component types, and the
// scenes a check builds to ask their components (a comic book's actions answer their own
// sanity checks).
std::unique_ptr<platform::Engine> readingEngine() {
    auto engine = systemEngineOptions();
    engine.clock = std::make_shared<platform::FakeClock>();
    return platform::makeEngine(engine);
}

int printReference() {
    auto engine = readingEngine();
    std::cout << componentReference();
    return kExitOk;
}

int checkProduct(const Options& options) {
    auto folder = productFolder(options);
    if (auto* code = std::get_if<int>(&folder)) return *code;
    auto engine = readingEngine();
    std::shared_ptr<const platform::Product> product;
    try {
        product = platform::Product::load(std::get<fs::path>(folder), standardScreens());
    } catch (const std::exception& e) {
        // The message names the file first: the level goes after it, as on every line.
        std::string message = e.what();
        auto at = message.find("product.json: ");
        if (at == std::string::npos)
            std::cout << "product.json: error: " << message << std::endl;
        else
            std::cout << message.substr(0, at + 14) << "error: " << message.substr(at + 14) << std::endl;
        return kExitFailed;
    }
    platform::ContentChecker checker(product);
    addSystemChecks(checker);
    platform::ContentReport report = checker.run();
    for (auto& issue : report.issues())
        std::cout << issue.line() << "\n";
    std::cout << "magazine: " << product->dir().string() << ": " << checker.sceneNames().size()
              << " scenes checked, " << report.errors() << " errors, " << report.warnings() << " warnings"
              << std::endl;
    return report.errors() ? kExitFailed : kExitOk;
}

// A check or a listing: it reads content and has nothing to save, so a signal ends it at once,
// as by default.
int readContent(const Options& options) {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    if (endingSignal) std::raise(endingSignal);
    return options.mode == Options::Mode::ListComponents ? printReference() : checkProduct(options);
}

// The faults of product.json a run meets before its first frame: warnings for what it ignores,
// an error for what it cannot run.
std::optional<std::string> productFault(const platform::Product& product) {
    platform::ContentChecker checker(std::shared_ptr<const platform::Product>(&product, [](auto*) {}));
    platform::ContentReport report;
    checkProductFile(product, checker.sceneNames(), report);
    std::optional<std::string> fault;
    for (auto& issue : report.issues()) {
        if (issue.level == platform::ContentIssue::Level::Warning)
            platform::Log::warning(issue.text());
        else if (!fault)
            fault = issue.text();
    }
    return fault;
}

// The device kind of the run: --platform, else the script's `platform`, else product.json's
// "platform", else the build's own. A script that asks for another kind than --platform names
// is an error, and so is a command of the mouse in a script run as a phone or tablet.
std::variant<platform::DeviceKind, std::string> chooseProfile(const Options& options,
                                                              const std::optional<Script>& script,
                                                              const platform::Product& product) {
    using platform::PlatformProfile;
    std::optional<platform::DeviceKind> kind;
    if (!options.platform.empty()) kind = PlatformProfile::parse(options.platform);
    if (script && script->platform()) {
        auto asked = PlatformProfile::parse(*script->platform());
        if (kind && asked != kind)
            return options.scriptPath + ": the script runs as platform " + *script->platform() +
                   ", but the command line says --platform " + options.platform;
        kind = asked;
    }
    if (!kind) {
        const std::string named = product.text("platform");
        if (!named.empty()) kind = PlatformProfile::parse(named);
    }
    const platform::DeviceKind chosen = kind.value_or(PlatformProfile::buildKind());
    if (script && chosen == platform::DeviceKind::Mobile) {
        try {
            script->refuseMouseCommands();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
    }
    return chosen;
}

// The folders of a run: all under --data-dir, or the XDG folders with a folder of the product's
// own for its application data. A phone or tablet uses the device's storage; the desktop
// stands in for it with <data folder>/internal and <data folder>/external. The data folder is
// made, and proved writable.
std::variant<platform::storage::FolderSet, std::string> chooseFolders(const Options& options,
                                                                      platform::DeviceKind kind,
                                                                      const platform::Product& product) {
    namespace storage = platform::storage;
    storage::FolderSet folders;
    if (kind == platform::DeviceKind::Mobile) {
        std::error_code ec;
        fs::path root = options.dataDir.empty() ? storage::Folders::xdg(product.name()).persistentData / "device"
                                                : fs::path(options.dataDir);
        if (fs::exists(root, ec) && !fs::is_directory(root, ec))
            return "--data-dir " + root.string() + " is not a folder";
        folders = storage::DeviceStorage::device().value_or(storage::DeviceStorage::standIn(root));
    } else if (!options.dataDir.empty()) {
        std::error_code ec;
        fs::path dir(options.dataDir);
        if (fs::exists(dir, ec) && !fs::is_directory(dir, ec))
            return "--data-dir " + dir.string() + " is not a folder";
        folders = storage::Folders::under(dir);
    } else {
        folders = storage::Folders::xdg(product.name());
        folders.appData /= product.name();
    }
    try {
        prepareDataFolder(folders.persistentData);
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return folders;
}

bool displayAvailable() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

// What a run says when a scene is built that cannot work as the start of a product.
void watchScenes(platform::Engine& engine, const platform::Product& product) {
    engine.scenes().sceneLoaded.add(nullptr, [&engine, &product,
                                              first = true](const std::string& name) mutable {
        if (!platform::findObjectOfType<platform::Camera>())
            platform::Log::warning("scenes/" + name + ".json: no Camera: the scene draws nothing");
        if (!first) return;
        first = false;
        if (!platform::findObjectOfType<ProductConfig>())
            platform::Log::warning(
                "scenes/" + name +
                ".json: the first scene has no ProductConfig: the product runs unconfigured");
        if (!platform::findObjectOfType<GlobalInit>())
            engine.fail("scenes/" + name + ".json: the first scene (" + product.dir().string() +
                        "/product.json, member \"firstScene\") has no GlobalInit: the start-up cannot go on");
    });
}


// What a run is made of, chosen step by step before its engine.
struct Run {
    Options options;
    // The log's sinks: the console's, and the script's capture of every line.
    std::shared_ptr<platform::ConsoleSink> console;
    std::shared_ptr<platform::CaptureSink> capture = std::make_shared<platform::CaptureSink>();
    std::vector<std::shared_ptr<platform::LogSink>> log;
    std::shared_ptr<const platform::Product> product;
    std::optional<Script> script;
    platform::DeviceKind device = platform::DeviceKind::Desktop;
    platform::storage::FolderSet folders;
    bool headless = false;
    bool sdlAudio = false;
};

// The console shows what matters at the chosen level; a script reads every line. Until the
// engine is made, the lines go to the log outside any engine.
std::vector<std::shared_ptr<platform::LogSink>> openLog(Run& run) {
    std::vector<std::shared_ptr<platform::LogSink>> sinks;
    if (!run.options.quiet) sinks.push_back(run.console = std::make_shared<platform::ConsoleSink>(run.options.logLevel));
    if (!run.options.scriptPath.empty()) sinks.push_back(run.capture);
    for (auto& sink : sinks) platform::Log::addSink(sink);
    return sinks;
}

// The product, and the faults of its product.json; the exit code when it cannot run.
std::optional<int> loadProduct(Run& run) {
    auto folder = productFolder(run.options);
    if (auto* code = std::get_if<int>(&folder)) return *code;
    try {
        run.product = platform::Product::load(std::get<fs::path>(folder), standardScreens());
    } catch (const std::exception& e) {
        return fatal(e.what(), kExitContent);
    }
    if (auto fault = productFault(*run.product)) return fatal(*fault, kExitContent);
    return std::nullopt;
}

// The script, if one is named; the exit code when it cannot be read.
std::optional<int> loadScript(Run& run) {
    if (run.options.scriptPath.empty()) return std::nullopt;
    try {
        run.script = Script::load(run.options.scriptPath);
    } catch (const std::exception& e) {
        if (endingSignal) return kExitSignalBase + endingSignal;
        return fatal(e.what(), kExitFailed);
    }
    run.script->setLog(run.capture);
    run.script->setScreenshotDir(run.options.screenshotsDir.empty() ? fs::current_path()
                                                                    : fs::path(run.options.screenshotsDir));
    return std::nullopt;
}

// The device kind, the folders, whether the run has a window and whether it plays to a sound
// device; the exit code when the run cannot go on (a signal before the first frame among them).
std::optional<int> chooseDevice(Run& run) {
    if (endingSignal) return kExitSignalBase + endingSignal;
    auto device = chooseProfile(run.options, run.script, *run.product);
    if (auto* fault = std::get_if<std::string>(&device)) return fatal(*fault, kExitFailed);
    run.device = std::get<platform::DeviceKind>(device);
    auto folders = chooseFolders(run.options, run.device, *run.product);
    if (auto* fault = std::get_if<std::string>(&folders)) return fatal(*fault, kExitEnvironment);
    run.folders = std::get<platform::storage::FolderSet>(folders);
    run.headless = run.options.headless;
    if (!run.headless && !displayAvailable()) {
        std::cerr << "magazine: no display found; running headless." << std::endl;
        run.headless = true;
    }
    // Sound goes to SDL_mixer's device (SDL_AUDIODRIVER chooses the driver) unless the run is
    // headless; without a device the run goes on silent, with a warning.
    run.sdlAudio = run.options.audio == Options::Audio::Sdl ||
                   (run.options.audio == Options::Audio::Auto && !run.headless);
    return std::nullopt;
}

// The engine of a run. A scripted or frame-limited run is repeatable: every frame is 1/60 s of
// game time, no frame starts before the scene reads and the services layer's work it waits for
// are done, however slow the machine, and random choices (a question's layout, a shake) draw
// from a fixed seed unless --seed names one. A headless run draws the window's picture
// offscreen, at the window's size, when a screenshot asks for it (nobody sees its frames).
platform::EngineOptions engineOptions(const Run& run) {
    const Options& options = run.options;
    auto engine = systemEngineOptions();
    if (options.fixedDt > 0)
        engine.frames.fixedFrameDelta = options.fixedDt;
    else if (run.headless || options.deterministic())
        engine.frames.fixedFrameDelta = 1.0 / 60.0;
    engine.logSinks = run.log;
    engine.folders = run.folders;
    if (options.seed)
        engine.seed = *options.seed;
    else if (options.deterministic())
        engine.seed = 1;
    engine.device = run.device;
    engine.product = run.product;
    engine.waitForAsyncLoads = options.deterministic();
    engine.servicesInline = options.deterministic();
    const WindowSize size = windowSize(*run.product);
    engine.display = {.kind = run.headless ? platform::EngineOptions::DisplayKind::Offscreen
                                           : platform::EngineOptions::DisplayKind::Window,
                      .width = size.width,
                      .height = size.height,
                      .title = run.product->text("title", run.product->name()),
                      .drawEveryFrame = false};
    engine.audio = run.sdlAudio ? platform::AudioSystem::Output::SdlMixer : platform::AudioSystem::Output::Null;
    return engine;
}

// What the run tells the engine's services once it is made.
void prepareRun(platform::Engine& engine, const Run& run, int argc, char** argv) {
    platform::CommandLine::set(std::vector<std::string>(argv, argv + argc));
    if (run.device == platform::DeviceKind::Mobile)
        platform::Log::info("Running as a phone or tablet: touch only, the device's folders under " +
                            run.folders.persistentData.string());
    if (run.script) {
        // A script never opens a browser or starts a program: it is told what would have run.
        platform::Processes::setStarter([](const std::vector<std::string>& argv) {
            std::string line = "A scripted run starts no program:";
            for (const auto& a : argv) line += " " + a;
            platform::Log::info(line);
            return true;
        });
    }
    platform::ServicesLayer::get().setInitializer(
        [data = run.folders.persistentData] { prepareDataFolder(data); });
    // Movies play their sound through the video player's own output, under the sound's rule.
    platform::VideoSettings::current().audio = run.sdlAudio;
    AndroidInit::registerLoadTimeHook();
    watchScenes(engine, *run.product);
}

// Loads the first scene and runs the frames until the product, the script, the frame limit or
// a signal ends them; the exit code.
int play(platform::Engine& engine, Run& run) {
    const Options& options = run.options;
    engine.scenes().loadScene(run.product->firstScene());
    long frame = 0;
    std::string lastScene;
    std::optional<std::chrono::steady_clock::time_point> signalAt;
    // A window is paced to about 60 frames a second, and so is a headless run that nothing
    // limits; a headless scripted or frame-limited one runs as fast as the machine, unless it
    // plays to a sound device, which takes its samples in real time: then it goes about sixteen
    // times faster than real time, leaving the device time to play.
    const bool fast = run.headless && options.deterministic();
    const auto pace = !fast         ? std::chrono::microseconds(16667)
                      : run.sdlAudio ? std::chrono::microseconds(1000)
                                     : std::chrono::microseconds(0);
    auto frameStart = std::chrono::steady_clock::now();
    int code = engine.run([&] {
        ++frame;
        if (endingSignal) {
            // The script stops; the run ends once a settings write in flight is on disk.
            auto now = std::chrono::steady_clock::now();
            if (!signalAt) signalAt = now;
            if (!settingsBeingWritten() || now - *signalAt > kFlushLimit)
                engine.quit(kExitSignalBase + endingSignal);
            return;
        }
        if (options.frames >= 0 && frame >= options.frames) engine.quit(kExitOk);
        const std::string& active = engine.scenes().activeSceneName();
        if (run.headless && active != lastScene) {
            std::cout << "scene: " << active << std::endl;
            lastScene = active;
        }
        if (run.script) {
            run.script->advance();
            if (run.script->finished()) engine.quit(kExitOk);
        }
        if (pace.count() > 0) {
            std::this_thread::sleep_until(frameStart + pace);
            frameStart = std::chrono::steady_clock::now();
        }
    });
    // The failure was logged when it happened; a console that shows no errors still says it once.
    if (engine.failure() && (!run.console || options.logLevel > platform::LogLevel::Error))
        std::cerr << "magazine: " << *engine.failure() << std::endl;
    if (engine.failure() && engine.failure()->rfind("Scene error: ", 0) == 0)
        std::cerr << "magazine: `magazine --check --content " << run.product->dir().string()
                  << "` lists every fault of the product" << std::endl;
    return code;
}

}  // namespace

// The ending signals are caught before anything else, as soon as the libraries are loaded and
// before the program's own static objects are made, so that one sent while the program starts
// ends it the same way as one sent later. The handler and the flag it sets belong to the
// process, not to an engine.
[[gnu::constructor(101)]] static void catchEndingSignalsFirst() { catchEndingSignals(); }

int main(int argc, char** argv) {
    // SDL leaves the ending signals to the program (catchEndingSignalsFirst).
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);

    // 1. The command line; a check or a listing reads content and ends.
    auto parsed = parseCommandLine(argc, argv);
    if (auto* code = std::get_if<int>(&parsed)) return *code;
    Run run;
    run.options = std::get<Options>(parsed);
    if (run.options.mode != Options::Mode::Run) return readContent(run.options);

    // 2. The log, the product, the script, the device kind, the folders and the display.
    run.log = openLog(run);
    if (auto code = loadProduct(run)) return *code;
    if (auto code = loadScript(run)) return *code;
    if (auto code = chooseDevice(run)) return *code;

    // 3. The engine, with its window or offscreen display and its sound.
    std::unique_ptr<platform::Engine> engine;
    try {
        engine = platform::makeEngine(engineOptions(run));
    } catch (const std::exception& e) {
        return fatal(std::string(e.what()) +
                         (run.headless ? "" : "; no display answers (run with --headless to run without one)"),
                     kExitEnvironment);
    }
    prepareRun(*engine, run, argc, argv);

    // 4. The first scene, and the frame loop.
    return play(*engine, run);
}
