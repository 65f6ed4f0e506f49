/*
 * Turns the outcome of a movie (ended, skipped, restarted, back) into one departure from the video
 * screen. The public operations other than loadScene first pass ready, then either move the
 * chapter play-list through ActionList or load a scene named by the request. The shared flag left_
 * is raised before each departure and lowered by setConfig, so a request has to be set before each
 * new movie. Where neither a chapter nor a scene name is available, the home scene is the
 * fallback.
 */
#include "video/DefaultVideoPlayerNavigator.h"

#include <algorithm>

#include "interface/ActionList.h"
#include "navigation/NavigationEventSystem.h"
#include "navigation/Navigator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"

namespace {

const char* boolText(bool b) { return b ? "True" : "False"; }

// The scene to go to when a request names none.
constexpr const char* kHome = "Interface";

}  // namespace

std::string movieRequestText(const MovieConfig& r) {
    return "MovieConfig{targetMovie=" + r.targetMovie + ", targetScene=" + r.targetScene + ", prevScene=" +
           r.prevScene + ", skipable=" + boolText(r.skipable) + ", useLoadingScreen=" + boolText(r.useLoadingScreen) +
           ", showControlUI=" + boolText(r.showControlUI) + ", showRestartAndContinue=" +
           boolText(r.showRestartAndContinue) + ", useActionListForNavigation=" +
           boolText(r.useActionListForNavigation) + ", type=" +
           (r.type == MovieConfig::MovieType::STREAMING_ASSETS ? "STREAMING_ASSETS" : "NORMAL") +
           ", hideBackButton=" + boolText(r.hideBackButton) + "}";
}

void DefaultVideoPlayerNavigator::setConfig(std::shared_ptr<MovieConfig> request) {
    config = std::move(request);
    left_ = false;
}

// The gate of the operations: true only while a request is set and the screen has not left.
// Without a request it leaves for home itself, so a caller has nothing more to do on false than
// return.
bool DefaultVideoPlayerNavigator::ready(const char* operation) {
    if (left_) return false;
    if (!config) {
        // Not reached through the video screen, which sets the request first.
        platform::Log::warning(std::string("DefaultVideoPlayerNavigator: ") + operation +
                               " without a movie request; going to " + kHome + ".");
        left_ = true;
        Navigator::getInstance().LoadLevel(kHome);
        return false;
    }
    return true;
}

void DefaultVideoPlayerNavigator::advancePlayList() {
    ActionList* chapter = ActionList::currentChapter();
    if (!chapter) {
        platform::Log::warning("DefaultVideoPlayerNavigator: there is no current chapter; going to " +
                               std::string(kHome) + ".");
        left_ = true;
        Navigator::getInstance().LoadLevel(kHome);
        return;
    }
    // Raised before the call, so that an operation invoked while the next entry starts already
    // finds the screen left and does nothing.
    left_ = true;
    chapter->ProccessAction(true);
}

void DefaultVideoPlayerNavigator::videoDone() {
    if (!ready("videoDone")) return;
    if (config->useActionListForNavigation) {
        if (ActionList* chapter = ActionList::currentChapter()) {
            // With a game in progress the return below leaves left_ false, so a later operation
            // can still leave. A null action, like an entry that is not a game, moves the
            // play-list on.
            const InterfaceAction* action = chapter->CurrentAction();
            // A game in progress owns the flow; only its non-blocking outro hands it back.
            if (action && action->type == ActionType::GAME && action->subType != ActionSubType::NONE_BLOCKING_OUTRO)
                return;
            left_ = true;
            chapter->ProccessAction(true);
            return;
        }
        // No chapter to move on in, and no scene named to go to instead.
        if (config->targetScene.empty()) return advancePlayList();
    }
    // Reached by requests without the play-list, and by play-list requests that have no chapter
    // but do name a target. An empty name, possible only in the first case, ends at the home
    // scene.
    loadScene(config->targetScene);
}

void DefaultVideoPlayerNavigator::doContinue() { videoDone(); }

void DefaultVideoPlayerNavigator::doSkip() {
    if (!ready("doSkip")) return;
    // Unlike videoDone, a skip does not look at the type of the current entry, so it moves on even
    // when that entry is a game.
    if (config->useActionListForNavigation) return advancePlayList();
    left_ = true;
    Navigator::getInstance().LoadLevel(config->targetScene.empty() ? kHome : config->targetScene);
}

void DefaultVideoPlayerNavigator::goBack() {
    if (!ready("goBack")) return;
    if (!config->useActionListForNavigation) return loadScene(config->prevScene);
    left_ = true;
    // A play-list request goes back by a navigation event to the CAPITOL target and ignores
    // prevScene, which only requests without the play-list use here.
    NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        std::make_shared<NavigationEventParams>(EventType::START, NavigationTargetType::CAPITOL, ""));
}

void DefaultVideoPlayerNavigator::doRestart() {
    if (!ready("doRestart")) return;
    // A named previous scene wins even when the request uses the play-list; the chapter is stepped
    // back only when there is none.
    if (!config->prevScene.empty()) {
        left_ = true;
        Navigator::getInstance().LoadLevel(config->prevScene);
        return;
    }
    ActionList* chapter = ActionList::currentChapter();
    if (!chapter) return advancePlayList();  // warns and goes home
    // The entry before the movie (the game before its outro), never before the first.
    chapter->currentIndex = std::max(0, chapter->currentIndex - 1);
    // ProccessAction works from the index just set: 3 has become 2, while 0 has stayed 0, so the
    // first entry is started again.
    left_ = true;
    chapter->ProccessAction(false);
}

void DefaultVideoPlayerNavigator::loadScene(const std::string& levelName) {
    if (left_ && !config) return;
    const std::string scene = levelName.empty() ? kHome : levelName;
    if (levelName.empty())
        platform::Log::warning("DefaultVideoPlayerNavigator: the movie request names no scene to go to; going to " +
                               scene + ".");
    left_ = true;
    if (config && config->useLoadingScreen) {
        Navigator::getInstance().LoadLevel(scene);
        return;
    }
    // Without the loading screen the scene manager is asked directly, so the scene's existence is
    // tested here before the load.
    platform::Log::info("Loading " + scene + " " + (config ? movieRequestText(*config) : std::string("(no request)")));
    if (!Navigator::hasScene(scene)) {
        platform::Log::error("Could not load level " + scene + ": the product has no scene of that name.");
        return;
    }
    platform::Engine::current().scenes().loadSceneAsync(scene);
}
