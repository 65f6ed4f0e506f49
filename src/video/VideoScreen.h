#pragma once
// The video screen: takes the pending movie request when it starts (and any request made while
// it is up), hands it to its navigator, plays the movie from where its type says it lies, shows
// the buttons the request asks for, and tells the navigator when the movie has ended. A movie
// that cannot be found or played is logged and ends at once.
//
// A screen with a movie of its own (`movie`, such as the intro scene) plays it when it opens
// without a request.

#include <memory>
#include <string>

#include "interface/MovieConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/reflection/ContentCheck.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "video/DefaultVideoPlayerNavigator.h"

class VideoScreen : public platform::Component {
    PLATFORM_COMPONENT(VideoScreen)
public:
    platform::Ref<DefaultVideoPlayerNavigator> navigator;
    platform::Ref<platform::VideoPlayer> player;
    // Buttons (all optional): their objects are shown or hidden as the request says.
    platform::Ref<platform::SceneObject> skipButton;
    platform::Ref<platform::SceneObject> backButton;
    platform::Ref<platform::SceneObject> restartButton;
    platform::Ref<platform::SceneObject> continueButton;
    platform::Ref<platform::SceneObject> pauseButton;
    // The lesson controls (shown with showControlUI) and their progress bar, whose width follows
    // the movie.
    platform::Ref<platform::SceneObject> controlUI;
    platform::Ref<platform::ui::RectTransform> progressBar;
    // The pause button's label, and what it says while the movie plays and while it is paused.
    platform::Ref<platform::ui::Text> pauseLabel;
    std::string pauseText = "Pause";
    std::string playText = "Play";
    // The screen's own movie, played when it opens without a request.
    std::string movie;
    MovieConfig::MovieType movieType = MovieConfig::MovieType::STREAMING_ASSETS;
    std::string targetScene = "Interface";

    // The request being played, or none.
    const std::shared_ptr<MovieConfig>& request() const { return request_; }
    // Pauses or resumes the movie.
    void togglePause();

    template <class F>
    static void describeFields(F& f) {
        f.purpose("The full-screen movie of scene \"VideoPlayer\": takes the movie request and plays it.");
        f.field("navigator", &VideoScreen::navigator);
        f.field("player", &VideoScreen::player);
        f.field("skipButton", &VideoScreen::skipButton);
        f.field("backButton", &VideoScreen::backButton);
        f.field("restartButton", &VideoScreen::restartButton);
        f.field("continueButton", &VideoScreen::continueButton);
        f.field("pauseButton", &VideoScreen::pauseButton);
        f.field("controlUI", &VideoScreen::controlUI);
        f.field("progressBar", &VideoScreen::progressBar);
        f.field("pauseLabel", &VideoScreen::pauseLabel);
        f.field("pauseText", &VideoScreen::pauseText);
        f.field("playText", &VideoScreen::playText);
        f.field("movie", &VideoScreen::movie);
        f.field("movieType", &VideoScreen::movieType);
        f.field("targetScene", &VideoScreen::targetScene);
    }
    // What `magazine --check` asks of it beyond reading its fields (VideoChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void start() override;
    void update() override;

private:
    void take(std::shared_ptr<MovieConfig> request);
    void showButtons();
    void labelPause(bool paused);
    void ended();
    void failed(const std::string& why);
    void bind(const platform::Ref<platform::SceneObject>& button, void (VideoScreen::*action)());
    void skip();
    void back();
    void restart();
    void carryOn();

    bool navigatorIdle() const;
    // Whether a button may act: a request is played and no scene load runs.
    bool canAct() const;

    std::shared_ptr<MovieConfig> request_;
    // The end (or a failure) is handed to the navigator in an update, once no load runs.
    bool ending_ = false;
    bool goHome_ = false;
};
