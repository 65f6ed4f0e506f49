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
#include "platform/core/Random.h"
#include "platform/device/CommandLine.h"
#include "platform/device/PlatformProfile.h"
#include "platform/render/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenDisplay.h"
#include "platform/resources/Product.h"
#include "platform/scene/ContentChecker.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/ServicesLayer.h"
#include "platform/storage/DeviceStorage.h"
#include "platform/storage/PackedProduct.h"
#include "platform/storage/Folders.h"
#include "platform/time/Clock.h"
#include "platform/video/VideoSettings.h"
#include "startup/AndroidInit.h"
#include "startup/GlobalInit.h"
#include "startup/ProductConfig.h"
#include "app/SystemRegistration.h"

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

int printReference() {
    std::cout << componentReference();
    return kExitOk;
}

int checkProduct(const platform::Product& product) {
    // Some checks build a scene, without running a frame, to ask its components (a comic book's
    // actions answer their own sanity checks): they need an engine, which owns the types.
    platform::Engine engine({}, std::make_shared<platform::FakeClock>());
    app::registerSystem(platform::TypeRegistry::instance());
    platform::ContentChecker checker(std::shared_ptr<const platform::Product>(&product, [](auto*) {}));
    addSystemChecks(checker);
    platform::ContentReport report = checker.run();
    for (auto& issue : report.issues())
        std::cout << issue.line() << "\n";
    std::cout << "magazine: " << product.dir().string() << ": " << checker.sceneNames().size()
              << " scenes checked, " << report.errors() << " errors, " << report.warnings() << " warnings"
              << std::endl;
    return report.errors() ? kExitFailed : kExitOk;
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
std::optional<std::string> chooseProfile(const Options& options, const std::optional<Script>& script,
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
    PlatformProfile::use(kind.value_or(PlatformProfile::buildKind()));
    if (script && PlatformProfile::isMobilePlatform()) {
        try {
            script->refuseMouseCommands();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
    }
    return std::nullopt;
}

// The folders of a run: all under --data-dir, or the XDG folders with a folder of the product's
// own for its application data. A phone or tablet uses the device's storage; the desktop
// stands in for it with <data folder>/internal and <data folder>/external.
std::optional<std::string> useFolders(const Options& options, const platform::Product& product) {
    namespace storage = platform::storage;
    if (platform::PlatformProfile::isMobilePlatform()) {
        std::error_code ec;
        fs::path root = options.dataDir.empty() ? storage::Folders::xdg(product.name()).persistentData / "device"
                                                : fs::path(options.dataDir);
        if (fs::exists(root, ec) && !fs::is_directory(root, ec))
            return "--data-dir " + root.string() + " is not a folder";
        storage::Folders::use(storage::DeviceStorage::device().value_or(storage::DeviceStorage::standIn(root)));
    } else if (!options.dataDir.empty()) {
        std::error_code ec;
        fs::path dir(options.dataDir);
        if (fs::exists(dir, ec) && !fs::is_directory(dir, ec))
            return "--data-dir " + dir.string() + " is not a folder";
        storage::Folders::use(storage::Folders::under(dir));
    } else {
        auto folders = storage::Folders::xdg(product.name());
        folders.appData /= product.name();
        storage::Folders::use(folders);
    }
    try {
        prepareDataFolder(storage::Folders::persistentData());
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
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

}  // namespace

// The ending signals are caught before anything else, as soon as the libraries are loaded and
// before the program's own static objects are made, so that one sent while the program starts
// ends it the same way as one sent later.
[[gnu::constructor(101)]] static void catchEndingSignalsFirst() { catchEndingSignals(); }

int main(int argc, char** argv) {
    // SDL leaves the ending signals to the program (catchEndingSignalsFirst).
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);

    // 1. The command line.
    auto parsed = parseCommandLine(argc, argv);
    if (auto* code = std::get_if<int>(&parsed)) return *code;
    const Options options = std::get<Options>(parsed);
    if (options.mode != Options::Mode::Run) {
        // A check or a listing has nothing to save: a signal ends it at once, as by default.
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        if (endingSignal) std::raise(endingSignal);
    }
    // A signal before the first frame ends the run before its next step.
    auto signalled = [] { return endingSignal != 0; };
    // Reading content without running it needs the system's component types without an engine.
    if (options.mode != Options::Mode::Run) app::registerSystem(platform::TypeRegistry::instance());
    if (options.mode == Options::Mode::ListComponents) return printReference();

    // 2. The log: the console shows what matters at the chosen level; a script reads every line.
    std::shared_ptr<platform::ConsoleSink> console;
    if (!options.quiet)
        platform::Log::addSink(console = std::make_shared<platform::ConsoleSink>(options.logLevel));
    auto capture = std::make_shared<platform::CaptureSink>();
    if (!options.scriptPath.empty()) platform::Log::addSink(capture);

    // 3. The product.
    std::shared_ptr<const platform::Product> product;
    // A phone's product is packed with the application and unpacked at its first start.
    std::optional<fs::path> packed;
    if (options.contentDir.empty()) {
        try {
            packed = platform::storage::PackedProduct::onDevice(versionText());
        } catch (const std::exception& e) {
            return fatal(std::string("the product cannot be unpacked: ") + e.what(), kExitEnvironment);
        }
    }
    try {
        product = platform::Product::load(packed                        ? *packed
                                          : options.contentDir.empty() ? defaultContent()
                                                                       : fs::path(options.contentDir),
                                          standardScreens());
    } catch (const std::exception& e) {
        if (options.mode == Options::Mode::Check) {
            // The message names the file first: the level goes after it, as on every line.
            std::string message = e.what();
            auto at = message.find("product.json: ");
            if (at == std::string::npos)
                std::cout << "product.json: error: " << message << std::endl;
            else
                std::cout << message.substr(0, at + 14) << "error: " << message.substr(at + 14) << std::endl;
            return kExitFailed;
        }
        return fatal(e.what(), kExitContent);
    }
    if (options.mode == Options::Mode::Check) return checkProduct(*product);
    if (auto fault = productFault(*product)) return fatal(*fault, kExitContent);
    const WindowSize size = windowSize(*product);

    // 4. The script.
    std::optional<Script> script;
    if (!options.scriptPath.empty()) {
        try {
            script = Script::load(options.scriptPath);
        } catch (const std::exception& e) {
            if (signalled()) return kExitSignalBase + endingSignal;
            return fatal(e.what(), kExitFailed);
        }
        script->setLog(capture);
        script->setScreenshotDir(options.screenshotsDir.empty() ? fs::current_path()
                                                                : fs::path(options.screenshotsDir));
    }

    // 5. The device kind, and the folders.
    if (signalled()) return kExitSignalBase + endingSignal;
    if (auto fault = chooseProfile(options, script, *product)) return fatal(*fault, kExitFailed);
    if (auto fault = useFolders(options, *product)) return fatal(*fault, kExitEnvironment);

    // 6. The engine. A scripted or frame-limited run is repeatable: every frame is 1/60 s of
    // game time, and no frame starts before the scene reads and the services layer's work it
    // waits for are done, however slow the machine.
    bool headless = options.headless;
    if (!headless && !displayAvailable()) {
        std::cerr << "magazine: no display found; running headless." << std::endl;
        headless = true;
    }
    platform::EngineConfig config;
    if (options.fixedDt > 0)
        config.fixedFrameDelta = options.fixedDt;
    else if (headless || options.deterministic())
        config.fixedFrameDelta = 1.0 / 60.0;
    platform::Engine engine(config);
    platform::CommandLine::set(std::vector<std::string>(argv, argv + argc));
    if (platform::PlatformProfile::isMobilePlatform())
        platform::Log::info("Running as a phone or tablet: touch only, the device's folders under " +
                            platform::storage::Folders::persistentData().string());
    app::registerSystem(platform::TypeRegistry::instance());
    // A scripted or frame-limited run must give the same pictures every time, random choices
    // (a question's layout, a shake) included: without --seed it draws from a fixed seed.
    if (options.seed)
        platform::Random::instance().seed(*options.seed);
    else if (options.deterministic())
        platform::Random::instance().seed(1);
    engine.scenes().setProduct(product);
    if (options.deterministic()) {
        engine.scenes().setWaitForAsyncLoads(true);
        platform::ServicesLayer::get().setRunInline(true);
    }
    if (script) {
        // A script never opens a browser or starts a program: it is told what would have run.
        platform::Processes::setStarter([](const std::vector<std::string>& argv) {
            std::string line = "A scripted run starts no program:";
            for (const auto& a : argv) line += " " + a;
            platform::Log::info(line);
            return true;
        });
    }
    platform::ServicesLayer::get().setInitializer(
        [data = platform::storage::Folders::persistentData()] { prepareDataFolder(data); });

    // 7. The window, or the same picture drawn offscreen at the window's size.
    try {
        if (!headless) {
            engine.addSystem(std::make_shared<platform::Window>(product->text("title", product->name()),
                                                                size.width, size.height));
        } else {
            auto display = std::make_shared<platform::OffscreenDisplay>(size.width, size.height);
            // Nobody sees a headless frame: it is drawn when a screenshot asks for it.
            display->setDrawEveryFrame(false);
            engine.addSystem(display);
        }
    } catch (const std::exception& e) {
        return fatal(std::string(e.what()) +
                         (headless ? "" : "; no display answers (run with --headless to run without one)"),
                     kExitEnvironment);
    }

    // 8. Sound goes to SDL_mixer's device (SDL_AUDIODRIVER chooses the driver) unless the run is
    // headless; without a device the run goes on silent, with a warning.
    bool sdlAudio =
        options.audio == Options::Audio::Sdl || (options.audio == Options::Audio::Auto && !headless);
    platform::AudioSystem::install(
        engine, sdlAudio ? platform::AudioSystem::Output::SdlMixer : platform::AudioSystem::Output::Null);
    // Movies play their sound through the video player's own output, under the same rule.
    platform::VideoSettings::current().audio = sdlAudio;

    // 9. The first scene, and the frame loop.
    AndroidInit::registerLoadTimeHook();
    watchScenes(engine, *product);
    engine.scenes().loadScene(product->firstScene());

    long frame = 0;
    std::string lastScene;
    std::optional<std::chrono::steady_clock::time_point> signalAt;
    // A window is paced to about 60 frames a second, and so is a headless run that nothing
    // limits; a headless scripted or frame-limited one runs as fast as the machine, unless it
    // plays to a sound device, which takes its samples in real time: then it goes about sixteen
    // times faster than real time, leaving the device time to play.
    const bool fast = headless && options.deterministic();
    const auto pace = !fast      ? std::chrono::microseconds(16667)
                      : sdlAudio ? std::chrono::microseconds(1000)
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
        if (headless && active != lastScene) {
            std::cout << "scene: " << active << std::endl;
            lastScene = active;
        }
        if (script) {
            script->advance();
            if (script->finished()) engine.quit(kExitOk);
        }
        if (pace.count() > 0) {
            std::this_thread::sleep_until(frameStart + pace);
            frameStart = std::chrono::steady_clock::now();
        }
    });
    // The failure was logged when it happened; a console that shows no errors still says it once.
    if (engine.failure() && (!console || options.logLevel > platform::LogLevel::Error))
        std::cerr << "magazine: " << *engine.failure() << std::endl;
    if (engine.failure() && engine.failure()->rfind("Scene error: ", 0) == 0)
        std::cerr << "magazine: `magazine --check --content " << product->dir().string()
                  << "` lists every fault of the product" << std::endl;
    return code;
}
