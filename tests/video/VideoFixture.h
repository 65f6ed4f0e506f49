#pragma once
// The demo product reached through its real start-up (settings, chapters, the navigator and its
// loading screen), with helpers for the video screen.

#include <gtest/gtest.h>

#include <string>

#include "interface/ActionList.h"
#include "interface/MovieConfig.h"
#include "navigation/NavigationEventSystem.h"
#include "navigation/Navigator.h"
#include "persistence/SettingsFactory.h"
#include "platform/core/SceneObject.h"
#include "support/Harness.h"
#include "platform/ui/Button.h"
#include "platform/video/VideoPlayer.h"
#include "video/DefaultVideoPlayerNavigator.h"
#include "video/VideoScreen.h"

namespace video_test {

// Gives the first object of that name, or null, and does not look at whether it is active; shown()
// adds that test.
inline platform::SceneObject* find(const std::string& name) {
    for (platform::SceneObject* o : platform::Engine::current().objects())
        if (o->name() == name) return o;
    return nullptr;
}

struct Demo {
    platform::testing::Harness h{{.product = "content/demo"}};

    Demo() {
        h.loadScene("Startup");
        // The first visit plays the intro; its skip button brings the home screen.
        idleOn("VideoPlayer");
        press("SkipButton");
        idleOn("Interface");
    }
    std::string active() { return h.engine().scenes().activeSceneName(); }
    // Steps until the scene is up and no load is running.
    void idleOn(const std::string& scene) {
        auto& scenes = h.engine().scenes();
        ASSERT_TRUE(h.stepUntil(
            [&] { return active() == scene && !scenes.loadPending() && !Navigator::getInstance().isLoading(); }, 900))
            << "still on " << active();
    }
    VetraUtils::Data::ISettings& settings() { return *VetraUtils::Data::SettingsFactory::Settings(); }

    // A movie request and the navigation that goes with it, as the system's producers make them.
    void request(const std::string& movie, std::string target = "Interface", std::string prev = "Interface",
                 bool skipable = true, bool loadingScreen = true, bool controls = false, bool restart = false,
                 bool playList = false, MovieConfig::MovieType type = MovieConfig::MovieType::STREAMING_ASSETS,
                 bool hideBack = false) {
        // The request has to be there before the event goes out, because the event says MOVIE with
        // an empty name and the movie is read from the request.
        MovieConfig::Create(movie, std::move(target), std::move(prev), skipable, loadingScreen, controls, restart,
                            playList, type, hideBack);
        NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
            std::make_shared<NavigationEventParams>(EventType::START, NavigationTargetType::MOVIE, ""));
    }
    // This accessor and the two below follow the pointer unchecked, so call them while a scene
    // with a "Movie" object is loaded.
    VideoScreen& screen() { return *find("Movie")->getComponent<VideoScreen>(); }
    DefaultVideoPlayerNavigator& navigator() { return *find("Movie")->getComponent<DefaultVideoPlayerNavigator>(); }
    platform::VideoPlayer& player() { return *find("Movie")->getComponent<platform::VideoPlayer>(); }
    bool shown(const std::string& name) { return find(name) && find(name)->activeInHierarchy(); }
    void press(const std::string& button) {
        ASSERT_TRUE(shown(button)) << button << " is not shown";
        find(button)->getComponent<platform::ui::Button>()->press();
        // One frame lets the effects of the press take place before the test looks at them.
        h.step();
    }
};

}  // namespace video_test
