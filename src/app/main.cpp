// magazine: runs a product (the demo when none is named), in a window or headless.

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/Script.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/CommandLine.h"
#include "platform/device/Window.h"
#include "platform/render/OffscreenDisplay.h"
#include "platform/resources/Product.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/ServicesLayer.h"
#include "platform/storage/Folders.h"
#include "startup/AndroidInit.h"
#include "startup/SystemTypes.h"

namespace fs = std::filesystem;

namespace {

fs::path executableDir() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

fs::path defaultContent() {
    for (auto candidate : {fs::current_path() / "content/demo", executableDir() / "../content/demo",
                           executableDir() / "../share/magazine/content/demo"}) {
        std::error_code ec;
        if (fs::is_regular_file(candidate / "product.json", ec)) return fs::weakly_canonical(candidate);
    }
    return fs::current_path() / "content/demo";
}

// The desktop services layer makes sure the persistent data folder exists and can be written.
void prepareDataFolder(const fs::path& dir) {
    fs::create_directories(dir);
    auto probe = dir / ".write-probe";
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        if (!(out << "ok")) throw std::runtime_error("the data folder " + dir.string() + " cannot be written");
    }
    fs::remove(probe);
}

std::optional<platform::LogLevel> parseLevel(const std::string& s) {
    if (s == "info") return platform::LogLevel::Info;
    if (s == "warning") return platform::LogLevel::Warning;
    if (s == "error") return platform::LogLevel::Error;
    if (s == "exception" || s == "quiet") return platform::LogLevel::Exception;
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"An interactive educational magazine"};
    std::string contentDir, dataDir, scriptPath, screenshotsDir, logLevel = "info", audio = "auto";
    bool headless = false;
    long frames = -1;
    double fixedDt = 0;
    std::uint64_t seed = 0;
    cli.add_option("--content", contentDir, "the product folder (default: the demo product)");
    cli.add_option("--data-dir", dataDir, "put the data, documents and application-data folders under DIR");
    cli.add_flag("--headless", headless, "run without a window");
    cli.add_option("--script", scriptPath, "drive the run with a script");
    cli.add_option("--screenshots", screenshotsDir, "where the script's screenshots go");
    cli.add_option("--frames", frames, "end after N frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--fixed-dt", fixedDt, "advance each frame by S seconds of game time")->check(CLI::PositiveNumber);
    cli.add_option("--log-level", logLevel, "info, warning, error or quiet")
        ->check(CLI::IsMember({"info", "warning", "error", "exception", "quiet"}));
    auto* seedOption = cli.add_option("--seed", seed, "seed of the random generator (a reproducible run)");
    cli.add_option("--audio", audio, "sound output: auto (none when headless), sdl or none")
        ->check(CLI::IsMember({"auto", "sdl", "none"}));
    std::vector<std::string> switches;
    cli.add_option("switches", switches, "switches of the system, such as disable_connectivity");
    CLI11_PARSE(cli, argc, argv);

    auto console = std::make_shared<platform::ConsoleSink>(*parseLevel(logLevel));
    platform::Log::addSink(console);
    auto capture = std::make_shared<platform::CaptureSink>();
    if (!scriptPath.empty()) platform::Log::addSink(capture);

    std::shared_ptr<const platform::Product> product;
    try {
        product = platform::Product::load(contentDir.empty() ? defaultContent() : fs::path(contentDir));
    } catch (const std::exception& e) {
        std::cerr << "magazine: " << e.what() << std::endl;
        return 2;
    }

    std::optional<app::Script> script;
    if (!scriptPath.empty()) {
        try {
            script = app::Script::load(scriptPath);
        } catch (const std::exception& e) {
            std::cerr << "magazine: " << e.what() << std::endl;
            return 1;
        }
        script->setLog(capture);
    }

    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!headless && !(display && *display) && !(wayland && *wayland)) {
        std::cerr << "magazine: no display found; running headless." << std::endl;
        headless = true;
    }

    platform::EngineConfig config;
    if (fixedDt > 0) config.fixedFrameDelta = fixedDt;
    else if (headless) config.fixedFrameDelta = 1.0 / 60.0;
    platform::Engine engine(config);
    platform::CommandLine::set(std::vector<std::string>(argv, argv + argc));
    registerSystemTypes(platform::TypeRegistry::instance());
    if (seedOption->count() > 0) platform::Random::instance().seed(seed);
    engine.scenes().setProduct(product);

    namespace storage = platform::storage;
    storage::Folders::use(dataDir.empty() ? storage::Folders::xdg(product->name()) : storage::Folders::under(dataDir));
    platform::ServicesLayer::get().setInitializer(
        [data = storage::Folders::persistentData()] { prepareDataFolder(data); });

    // The window, or the same picture drawn offscreen at the window's size.
    auto width = static_cast<int>(product->number("windowWidth", 1280));
    auto height = static_cast<int>(product->number("windowHeight", 720));
    if (!headless) {
        try {
            engine.addSystem(std::make_shared<platform::Window>(product->text("title", product->name()), width, height));
        } catch (const std::exception& e) {
            std::cerr << "magazine: " << e.what() << "; running headless." << std::endl;
            headless = true;
            engine.config().fixedFrameDelta = 1.0 / 60.0;
        }
    }
    if (headless) {
        try {
            auto display = std::make_shared<platform::OffscreenDisplay>(width, height);
            // Nobody sees a headless frame: it is drawn when a screenshot asks for it.
            display->setDrawEveryFrame(false);
            engine.addSystem(display);
        } catch (const std::exception& e) {
            std::cerr << "magazine: " << e.what() << std::endl;
            return 2;
        }
    }
    if (script) script->setScreenshotDir(screenshotsDir.empty() ? fs::current_path() : fs::path(screenshotsDir));

    // Sound goes to SDL_mixer's device (SDL_AUDIODRIVER chooses the driver) unless the run is
    // headless; without a device the run goes on silent, with a warning.
    bool sdlAudio = audio == "sdl" || (audio == "auto" && !headless);
    platform::AudioSystem::install(engine, sdlAudio ? platform::AudioSystem::Output::SdlMixer
                                                    : platform::AudioSystem::Output::Null);

    AndroidInit::registerLoadTimeHook();
    engine.scenes().loadScene(product->firstScene());

    long frame = 0;
    std::string lastScene;
    auto frameStart = std::chrono::steady_clock::now();
    int code = engine.run([&] {
        ++frame;
        if (frames >= 0 && frame >= frames) engine.quit(0);
        const std::string& active = engine.scenes().activeSceneName();
        if (headless && active != lastScene) {
            std::cout << "scene: " << active << std::endl;
            lastScene = active;
        }
        if (script) {
            script->advance();
            if (script->finished()) engine.quit(0);
        }
        // A window is paced to about 60 frames a second. A headless run goes about sixteen
        // times faster than real time, which still leaves worker threads (the services layer,
        // scene reading) real time to report in.
        auto next = frameStart + std::chrono::microseconds(headless ? 1000 : 16667);
        std::this_thread::sleep_until(next);
        frameStart = std::chrono::steady_clock::now();
    });
    if (engine.failure()) std::cerr << "magazine: " << *engine.failure() << std::endl;
    return code;
}
