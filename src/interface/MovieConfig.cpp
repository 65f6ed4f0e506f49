/*
 * Keeps at most one movie request in a single shared slot, which lastInstance hands out by
 * reference. Create fills the slot, Exists looks without taking, and Consume empties it and passes
 * the request to the caller.
 */
#include "interface/MovieConfig.h"

#include "platform/core/EngineOwned.h"

std::shared_ptr<MovieConfig>& MovieConfig::lastInstance() {
    return platform::EngineOwned<std::shared_ptr<MovieConfig>, MovieConfig>{}.get();
}

void MovieConfig::Create(std::string targetMovie, std::string targetScene, std::string prevScene, bool skipable,
                         bool useLoadingScreen, bool showControlUI, bool showRestartAndContinue,
                         bool useActionListForNavigation, MovieType type, bool hideBackButton) {
    auto request = std::make_shared<MovieConfig>();
    request->targetMovie = std::move(targetMovie);
    request->targetScene = std::move(targetScene);
    request->prevScene = std::move(prevScene);
    request->skipable = skipable;
    request->useLoadingScreen = useLoadingScreen;
    request->showControlUI = showControlUI;
    request->showRestartAndContinue = showRestartAndContinue;
    request->useActionListForNavigation = useActionListForNavigation;
    request->type = type;
    request->hideBackButton = hideBackButton;
    lastInstance() = std::move(request);
}

// The exchange returns the old pointer and leaves null behind in one step, so a second call gets
// null until Create runs again.
std::shared_ptr<MovieConfig> MovieConfig::Consume() { return std::exchange(lastInstance(), nullptr); }

bool MovieConfig::Exists() { return static_cast<bool>(lastInstance()); }
