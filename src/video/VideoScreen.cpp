/*
 * Plays one requested movie at a time and hands control to the navigator when it ends, fails or
 * the user presses a button. start connects the player and the buttons, and take then sets up a
 * request, either from start or later from update. The player's events do not navigate themselves:
 * ended and failed only set ending_, and update calls videoDone once the Navigator is idle. A
 * movie that cannot be played therefore leaves the screen by the same path as one that has
 * finished.
 */
#include "video/VideoScreen.h"

#include <algorithm>

#include "navigation/Navigator.h"
#include "persistence/SettingsFactory.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "video/MovieSource.h"

namespace {

// An unassigned reference is passed over, so a scene may leave out controls it does not need.
void show(const platform::Ref<platform::SceneObject>& object, bool visible) {
    if (auto* o = object.get()) o->setActive(visible);
}

}  // namespace

void VideoScreen::start() {
    if (!navigator) navigator = platform::Ref<DefaultVideoPlayerNavigator>(sceneObject().getComponent<DefaultVideoPlayerNavigator>());
    if (!player) player = platform::Ref<platform::VideoPlayer>(sceneObject().getComponent<platform::VideoPlayer>());
    if (!navigator || !player) {
        platform::Log::error("VideoScreen on " + sceneObject().name() +
                             " needs a DefaultVideoPlayerNavigator and a VideoPlayer; going to Interface.");
        Navigator::getInstance().LoadLevel("Interface");
        return;
    }
    player->EndReached.add(this, [this] { ended(); });
    player->ErrorOccurred.add(this, [this](const std::string& why) { failed(why); });
    bind(skipButton, &VideoScreen::skip);
    bind(backButton, &VideoScreen::back);
    bind(restartButton, &VideoScreen::restart);
    bind(continueButton, &VideoScreen::carryOn);
    bind(pauseButton, &VideoScreen::togglePause);

    // A waiting request wins over the movie set on the component; that one is wrapped in a request
    // of its own, with targetScene serving as both the next and the previous scene.
    if (MovieConfig::Exists()) return take(MovieConfig::Consume());
    if (!movie.empty()) {
        auto own = std::make_shared<MovieConfig>();
        own->targetMovie = movie;
        own->targetScene = targetScene;
        own->prevScene = targetScene;
        own->type = movieType;
        own->useLoadingScreen = true;
        return take(own);
    }
    platform::Log::warning("VideoPlayer: no movie was requested; going to Interface.");
    show(skipButton, false);
    show(backButton, false);
    show(restartButton, false);
    show(continueButton, false);
    show(controlUI, false);
    // Only noted here; update loads the scene once the Navigator is idle.
    goHome_ = true;
}

bool VideoScreen::navigatorIdle() const { return !Navigator::getInstance().isLoading(); }

void VideoScreen::bind(const platform::Ref<platform::SceneObject>& button, void (VideoScreen::*action)()) {
    if (!button) return;
    if (auto* b = button->getComponent<platform::ui::Button>()) b->onClick.add(this, [this, action] { (this->*action)(); });
    else platform::Log::warning("VideoScreen: " + button->name() + " has no Button.");
}

// Replaces the current request. Clearing ending_ keeps the end of the previous movie from closing
// the new one.
void VideoScreen::take(std::shared_ptr<MovieConfig> request) {
    request_ = std::move(request);
    ending_ = false;
    // The navigator has the request before anything can call it.
    navigator->setConfig(request_);
    showButtons();
    platform::Log::info("Movie requested: " + request_->targetMovie);
    MovieSource source = resolveMovie(*request_, MovieLocations::current());
    if (!source) {
        // An earlier movie may still be playing when its successor cannot be found, so it is
        // stopped before the failure is recorded.
        player->stop();
        failed(source.problem);
        return;
    }
    if (auto* settings = VetraUtils::Data::SettingsFactory::Settings())
        player->volume = std::clamp(settings->MovieVolume(), 0.0f, 1.0f);
    platform::Log::info("Playing " + request_->targetMovie + " from " + source.location);
    player->open(source.location);
    player->play();
    labelPause(false);
}

// The label names what the next press will do, not the present state: playText while paused,
// pauseText while playing.
void VideoScreen::labelPause(bool paused) {
    if (auto* label = pauseLabel.get()) label->text = paused ? playText : pauseText;
}

void VideoScreen::showButtons() {
    show(skipButton, request_->skipable);
    show(backButton, !request_->hideBackButton);
    show(restartButton, request_->showRestartAndContinue);
    show(continueButton, request_->showRestartAndContinue);
    show(controlUI, request_->showControlUI);
}

void VideoScreen::update() {
    // The play-list makes its next movie request without a navigation while this screen is up.
    if (MovieConfig::Exists() && navigator && player) {
        take(MovieConfig::Consume());
        return;
    }
    // The screen's own loading screen may still be fading out: the way out waits for it.
    if (goHome_ && navigatorIdle()) {
        goHome_ = false;
        Navigator::getInstance().LoadLevel("Interface");
    }
    if (ending_ && navigatorIdle()) {
        // Cleared before the call so that videoDone runs once for each ending, not again on the
        // next frame.
        ending_ = false;
        if (navigator) navigator->videoDone();
    }
    // A duration of 0 would make the division meaningless, so the bar is left alone until the
    // length is known. At 30 of 120 seconds the right anchor stands at 0.25.
    if (auto* bar = progressBar.get(); bar && player && player->duration() > 0)
        bar->setAnchorMax({static_cast<float>(std::clamp(player->position() / player->duration(), 0.0, 1.0)), bar->anchorMax().y});
}

void VideoScreen::ended() {
    if (request_) ending_ = true;
}

void VideoScreen::failed(const std::string& why) {
    if (!request_) return;
    platform::Log::error("VideoPlayer: cannot play " + request_->targetMovie + ": " + why + "; it counts as ended.");
    ending_ = true;
}

// Presses are ignored while a scene is loading, so a second press cannot start another navigation
// on top of the first.
bool VideoScreen::canAct() const { return request_ && navigator && navigatorIdle(); }

// The request's flag is tested again here, so the action does not depend on the button being
// hidden.
void VideoScreen::skip() {
    if (canAct() && request_->skipable) navigator->doSkip();
}

void VideoScreen::back() {
    if (canAct() && !request_->hideBackButton) navigator->goBack();
}

void VideoScreen::restart() {
    if (canAct()) navigator->doRestart();
}

void VideoScreen::carryOn() {
    if (canAct()) navigator->doContinue();
}

// The player's state is read before it is changed, and that one reading also sets the label. In
// any state other than Playing, the press calls play.
void VideoScreen::togglePause() {
    if (!player) return;
    const bool pausing = player->state() == platform::VideoPlayer::State::Playing;
    if (pausing) player->pause();
    else player->play();
    labelPause(pausing);
}
