/*
 * Turns navigation requests into scene loads and carries a load through its loading screen.
 * LoadLevel checks the scene, shows the screen and waits; the screen's FadeDone event then drives
 * HandleFadeDone, which starts the load once the screen is opaque and finishes the request once it
 * has faded out. A non-empty _sceneToLoad marks a load in progress and makes LoadLevel refuse
 * another. Without a usable loading screen the scene is loaded directly and none of the fade steps
 * run.
 */
#include "navigation/Navigator.h"

#include <filesystem>
#include <stdexcept>

#include "navigation/NavigationEventManager.h"
#include "network/ConnectivityChecker.h"
#include "platform/core/EngineOwned.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/SceneManager.h"

using platform::Log;

namespace {
std::unique_ptr<Navigator>& instance() { return platform::EngineOwned<std::unique_ptr<Navigator>, Navigator>{}.get(); }
}  // namespace

Navigator::Navigator() {
    previouseScene = "";
    _sceneToLoad = "";
    Log::info("Created Navigator instance!");
}

Navigator& Navigator::getInstance() {
    auto& navigator = instance();
    if (!navigator) navigator.reset(new Navigator());
    auto system = NavigationEventSystem::getShared();
    // A reset puts a new system in place, so the comparison fails and the navigator subscribes
    // again. While the system is the same nothing is added, which keeps one request from being
    // handled twice.
    if (navigator->navigationEventSystem.lock() != system) navigator->subscribeTo(system);
    return *navigator;
}

void Navigator::subscribeTo(const std::shared_ptr<NavigationEventSystem>& system) {
    system->NavigationStartEvent.add(this, [this](const NavigationParamsPtr& p) { OnNavigationStart(p); });
    navigationEventSystem = system;
}

std::string Navigator::currentScene() const { return platform::Engine::current().scenes().activeSceneName(); }

void Navigator::setLoadingScreenTemplate(platform::Template loadingTemplate,
                                         std::function<ILoadingScreen*(platform::SceneObject&)> componentType) {
    Log::info("Loading screen template set: " + (loadingTemplate ? loadingTemplate.name() : std::string("none")));
    loadingScreenTemplate_ = std::move(loadingTemplate);
    componentType_ = std::move(componentType);
}

ILoadingScreen* Navigator::loadingScreen() const { return loadingScreen_.get(); }
ILoadingScreen* Navigator::forcedLoadingScreen() const { return forcedLoadingScreen_.get(); }

void Navigator::OnNavigationStart(const NavigationParamsPtr& param) {
    // A request already marked COMPLETE is ignored, so a finished request object starts nothing
    // when it is sent again unchanged.
    if (!param || param->type != EventType::START) return;
    // Stored before the switch, because LoadLevel marks currentNavParam complete when it refuses
    // an unknown scene or loads without a screen.
    currentNavParam = param;
    switch (param->targetType) {
        case NavigationTargetType::CAPITOL: LoadLevel("Interface_Capitol"); break;
        case NavigationTargetType::GAME: LoadLevel(param->navigationTarget); break;
        case NavigationTargetType::GAME_DIFICULTY: LoadLevel("DifficultySelector"); break;
        // The video screen takes the pending movie request when it starts, and while it is up it
        // takes a new one by itself.
        case NavigationTargetType::MOVIE:
            if (currentScene() != "VideoPlayer") LoadLevel("VideoPlayer");
            break;
        case NavigationTargetType::MAIN: break;
    }
}

Navigator::ScreenRef Navigator::instantiateScreen() {
    platform::SceneObject& object = loadingScreenTemplate_.instantiate();
    ILoadingScreen* screen = componentType_ ? componentType_(object) : nullptr;
    if (!screen) {
        // The instance is already in the scene, so it is removed before the throw; otherwise a
        // screen that nobody controls would stay there.
        platform::destroyImmediate(object);
        throw std::runtime_error("The loading screen template \"" + loadingScreenTemplate_.name() +
                                 "\" has no component of the registered loading screen type.");
    }
    return {platform::Ref<platform::SceneObject>(object), screen};
}

bool Navigator::LoadLevel(const std::string& levelName) {
    // The forced screen goes before any check, so a refused load removes it too.
    if (auto* forced = forcedLoadingScreen_.object.get()) platform::destroy(*forced);
    forcedLoadingScreen_ = {};
    previouseScene = currentScene();
    platform::Device::resetCursor();
    if (!_sceneToLoad.empty()) {
        Log::warning("Could not load level " + levelName + ", because level: " + _sceneToLoad + " is already loading.");
        return false;
    }
    Log::info("Loading:" + levelName);
    if (!hasScene(levelName)) {
        // Nothing is loaded: the current scene stays and the navigator takes the next request.
        Log::error("Could not load level " + levelName + ": " + sceneFault(levelName) + "; staying on " +
                   previouseScene + ".");
        if (currentNavParam) currentNavParam->type = EventType::COMPLETE;
        return false;
    }
    loadingScreen_ = {};
    if (loadingScreenTemplate_) {
        try {
            loadingScreen_ = instantiateScreen();
        } catch (const std::exception& e) {
            // A broken loading screen must not stop navigation: the scene loads without one.
            Log::error(std::string("The loading screen could not be shown: ") + e.what());
            loadingScreen_ = {};
        }
    }
    if (!loadingScreen_.get()) {
        // No screen means no FadeDone, so the request is completed here. _sceneToLoad stays empty
        // and no completion event is raised on this path.
        if (currentNavParam) currentNavParam->type = EventType::COMPLETE;
        platform::Engine::current().scenes().loadScene(levelName);
        if (!loadingScreenTemplate_)
            Log::warning("Loading screen template is not set, " + levelName + " loads without a loading screen.");
        return true;
    }
    // HandleFadeDone reads _sceneToLoad and fadeToken_, so both are set before the fade starts.
    _sceneToLoad = levelName;
    ILoadingScreen* screen = loadingScreen_.screen;
    fadeToken_ = screen->FadeDone.add([this](ILoadingScreen& s, int state) { HandleFadeDone(s, state); });
    screen->startFadeIn();
    return true;
}

std::string Navigator::sceneFault(const std::string& name) {
    const auto& product = platform::Engine::current().scenes().product();
    if (!product || !platform::isSafeRelativePath(name)) return "the product has no scene of that name";
    const auto file = product->sceneFile(name);
    const std::string label = "scenes/" + name + ".json";
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // Any other file system error is also reported as a missing scene; the error code keeps status
    // from throwing.
    if (status.type() == std::filesystem::file_type::not_found || ec) return "the product has no scene of that name";
    if (status.type() == std::filesystem::file_type::directory) return label + " is a folder, not a scene file";
    if (status.type() != std::filesystem::file_type::regular) return label + " is not a regular file";
    // A regular file passes hasScene, so after a refusal this is reached only if the file changed
    // between the two checks.
    return "the scene file cannot be read";
}

bool Navigator::hasScene(const std::string& name) {
    const auto& product = platform::Engine::current().scenes().product();
    if (!product) return true;  // nothing to check against; the scene manager reports it
    if (!platform::isSafeRelativePath(name)) return false;  // never a file outside the scenes
    std::error_code ec;
    return std::filesystem::is_regular_file(product->sceneFile(name), ec);
}

bool Navigator::canLoadInterface() const { return ConnectivityChecker::Status() != ConnectivityStatus::CHECKING; }

void Navigator::HandleFadeDone(ILoadingScreen& screen, int state) {
    if (state == 1) {
        // Only the scene "Interface" waits for the connectivity check to finish; any other scene
        // starts loading at once, even while the check runs.
        if (canLoadInterface() || _sceneToLoad != "Interface") {
            screen.startFadeOut(platform::Engine::current().scenes().loadSceneAsync(_sceneToLoad));
        } else {
            NavigationEventSystem::getInstance();  // makes sure the scene has its manager
            // The routine runs on the manager of the old scene, which is still there because the
            // load has not begun.
            NavigationEventManager::Instance->startRoutine(ConnectivityWait(this));
        }
        return;
    }
    screen.FadeDone.remove(fadeToken_);
    if (currentNavParam) currentNavParam->type = EventType::COMPLETE;
    else currentNavParam = std::make_shared<NavigationEventParams>(EventType::COMPLETE, NavigationTargetType::MAIN, "");
    platform::Device::setCrashMetadata("LOADED_SCENE", currentScene());
    // Cleared before the completion event, so a subscriber that calls LoadLevel in response is not
    // refused as a second load.
    _sceneToLoad = "";
    // The navigator holds the system weakly: if the one it last subscribed to is gone, no
    // completion event is raised.
    if (auto system = navigationEventSystem.lock()) system->dispatchNavivigationCompleteEvent(currentNavParam);
}

platform::Routine Navigator::ConnectivityWait(Navigator* navigator) {
    while (!navigator->canLoadInterface()) co_yield platform::waitEndOfFrame();
    // The screen is looked up again because it may have been destroyed during the wait. State 1
    // repeats the step that was held back, and this time the connectivity condition lets the load
    // start.
    if (ILoadingScreen* screen = navigator->loadingScreen()) navigator->HandleFadeDone(*screen, 1);
}

void Navigator::ShowLoadingScreenTillNextScene(bool showLoadingText) {
    // Does nothing when a forced screen is already up or no template is set. _sceneToLoad is left
    // alone, so the next LoadLevel is still accepted and takes this screen down.
    if (forcedLoadingScreen_.get() || !loadingScreenTemplate_) return;
    forcedLoadingScreen_ = instantiateScreen();
    forcedLoadingScreen_.object->setName("FORCED_LOADING_SCREEN");
    if (showLoadingText) forcedLoadingScreen_.screen->ShowLoadingText();
    forcedLoadingScreen_.screen->startFadeIn();
}

// Fades a screen in and reserves the load, but neither starts loading nor connects HandleFadeDone
// to the screen's FadeDone; the caller gets the screen to carry on from there. Until
// HandleFadeDone runs with a state other than 1 and clears _sceneToLoad, LoadLevel refuses other
// scenes.
ILoadingScreen& Navigator::LoadScemeDelayed(const std::string& levelName) {
    if (!loadingScreenTemplate_) throw std::runtime_error("The loading screen template is not set.");
    loadingScreen_ = instantiateScreen();  // throws before anything is marked as loading
    _sceneToLoad = levelName;
    loadingScreen_.screen->startFadeIn();
    return *loadingScreen_.screen;
}
