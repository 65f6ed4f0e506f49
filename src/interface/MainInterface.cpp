/*
 * Restores the reader's place on the home screen, routes its buttons and applies changed settings.
 * start either hands over to the introductory movie or subscribes the buttons and canvases and
 * shows the saved chapter. That place lives in ActionList's shared state, from which auto-play
 * takes the chapter to continue. A closing canvas raises ElementClosed, and a routine then gives
 * pointer input back and reads the saved place again. A new resolution takes effect at once, and
 * the answer in the message box decides whether it is stored or undone.
 */
#include "interface/MainInterface.h"

#include <memory>

#include "input/MouseEventProccessor.h"
#include "input/MouseEventSystem.h"
#include "input/SceneObjectExtension.h"
#include "interface/ActionList.h"
#include "interface/MovieConfig.h"
#include "navigation/NavigationEventSystem.h"
#include "navigation/Navigator.h"
#include "persistence/ActionListSave.h"
#include "persistence/SettingsFactory.h"
#include "platform/device/PlatformProfile.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "sound/SoundLayer.h"
#include "sound/SoundManager.h"
#include "startup/StringUtils.h"
#include "visual/VETRACam.h"

using VetraUtils::Data::ActionListSave;
using VetraUtils::Data::SettingsFactory;
using VetraUtils::Data::SettingsType;
using VetraUtils::Sound::SoundManager;

void MainInterface::onCreate() {
    isIntroOffline.get() = introIsOffline;
    settings = SettingsFactory::Settings();
    // No chapter is current until showSavedChapter sets one; when start leaves for the movie, this
    // value stays.
    ActionList::currentChapterIndex = -1;
    if (settings) settingsToken_ = settings->SettingsChanged.add(this, [this](SettingsType t) { settingsChange(t); });
    else platform::Log::warning("MainInterface: no settings are set; the screen starts without them.");
}

void MainInterface::onDestroy() {
    // The handler captures this component, so it is taken off before the component goes away. A
    // token of 0 means that nothing was subscribed.
    if (settings && settingsToken_) settings->SettingsChanged.remove(settingsToken_);
}

void MainInterface::start() {
    Navigator::getInstance();
    if (versionIndicator) versionIndicator->setActive(false);
    // The early return leaves the buttons without handlers and the saved chapter unshown, as the
    // screen is about to be replaced. Without settings there is no record of the movie, so it is
    // not opened.
    if (settings && !settings->playedIntro() && hasIntro) {
        openIntro();
        return;
    }
    // Both are needed: a button without its canvas gets no handler, and a canvas without its
    // button is not listened to.
    if (settingsButton && settingsCanvas) {
        GetOrAddComponent<MouseEventSystem>(*settingsButton)
            .MouseEvent.add(this, [this](platform::SceneObject* t, MouseEventType e) { settingsButtonClick(t, e); });
        settingsCanvas->ElementClosed.add(this, [this](InterfaceCanvasElement* e) { uiElementClosed(e); });
    }
    if (cuprinsCanvas) cuprinsCanvas->ElementClosed.add(this, [this](InterfaceCanvasElement* e) { uiElementClosed(e); });
    if (cuprinsButton)
        GetOrAddComponent<MouseEventSystem>(*cuprinsButton)
            .MouseEvent.add(this, [this](platform::SceneObject* t, MouseEventType e) { cuprinsClicked(t, e); });
    showSavedChapter();
    if (autoPlayButton)
        GetOrAddComponent<MouseEventSystem>(*autoPlayButton)
            .MouseEvent.add(this, [this](platform::SceneObject* t, MouseEventType e) { doAutoPlay(t, e); });
}

void MainInterface::showSavedChapter() {
    auto& save = ActionListSave::getInstance();
    int c = save.currentChapterIndex();
    int action = save.currentActionIndex();
    // Without chapters there is nothing to check the saved numbers against, so they are used as
    // they are.
    if (!ActionList::chapters().empty()) {
        // A saved position outside the chapters is reset to the start.
        const auto saved = ActionList::savedPosition();
        c = saved.chapter;
        action = saved.action;
    }
    // At most one indicator ends up active. With five indicators and chapter 2 the third is lit; a
    // chapter outside the list turns them all off and is logged below.
    for (std::size_t i = 0; i < currentChapterIndicators.size(); ++i)
        if (auto* indicator = currentChapterIndicators[i].get()) indicator->setActive(static_cast<int>(i) == c);
    if (c < 0 || c >= static_cast<int>(currentChapterIndicators.size()))
        platform::Log::warning("MainInterface: no chapter indicator for the saved chapter " + std::to_string(c) + ".");
    // The index is written first because the next line asks for the current chapter, whose entry
    // then takes the saved action.
    ActionList::currentChapterIndex = c;
    if (ActionList* chapter = ActionList::currentChapter()) chapter->currentIndex = action;
}

void MainInterface::openIntro() {
    // While a scene loads, the opening is put off and the movie is not yet marked as played.
    if (Navigator::getInstance().isLoading()) {
        startRoutine(openIntroWhenIdle(this));
        return;
    }
    // Only a phone or tablet carries the movie inside the application.
    const bool mobile = platform::PlatformProfile::isMobilePlatform();
    // Both conditions must hold: on a desktop the type is NORMAL even when introIsOffline is true.
    const auto type = mobile && introIsOffline ? MovieConfig::MovieType::STREAMING_ASSETS : MovieConfig::MovieType::NORMAL;
    MovieConfig::Create("intro.mp4", "Interface", "Interface", true, true, false, false, false, type, false);
    // The mark is set before the start event and does not wait for the movie to end, so a movie
    // that is broken off still counts as played.
    settings->setPlayedIntro(true);
    NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        std::make_shared<NavigationEventParams>(EventType::START, NavigationTargetType::MOVIE, "intro"));
}

platform::Routine MainInterface::openIntroWhenIdle(MainInterface* self) {
    // The loop waits one frame before its first test. openIntro then tests again itself and starts
    // another wait if a new load has begun.
    do co_yield platform::waitEndOfFrame();
    while (Navigator::getInstance().isLoading());
    self->openIntro();
}

void MainInterface::doAutoPlay(platform::SceneObject*, MouseEventType type) {
    // The subscription delivers other mouse events too, so everything but a click is dropped
    // before any work is done.
    if (type != MouseEventType::CLICK) return;
    if (Navigator::getInstance().isLoading()) return;
    ActionList* chapter = ActionList::currentChapter();
    if (!chapter) {
        platform::Log::warning("MainInterface: there is no current chapter to continue.");
        return;
    }
    // The play-list continues with its current entry.
    chapter->ProccessAction(false);
}

void MainInterface::openCanvas(InterfaceCanvasElement* canvas) {
    // The open canvas is hidden through its object and not through closeMe. An ElementClosed at
    // this point would start afterCanvasClosed, which clears activeCanvas later, when it already
    // holds the new canvas.
    if (auto* open = activeCanvas.get()) open->sceneObject().setActive(false);
    activeCanvas = canvas;
    if (canvas) canvas->Activate();
}

void MainInterface::cuprinsClicked(platform::SceneObject*, MouseEventType type) {
    if (type == MouseEventType::CLICK) openCanvas(cuprinsCanvas.get());
}

void MainInterface::settingsButtonClick(platform::SceneObject*, MouseEventType type) {
    if (type == MouseEventType::CLICK) openCanvas(settingsCanvas.get());
}

void MainInterface::settingsChange(SettingsType type) {
    const std::string* layer = nullptr;
    float volume = 0;
    switch (type) {
        case SettingsType::BACKGROUND_VOLUME: layer = &SoundManager::BACKGROUND, volume = settings->backgroundVolume(); break;
        case SettingsType::SFX_VOLUME: layer = &SoundManager::SFX, volume = settings->sfxVolume(); break;
        case SettingsType::VOICE_VOLUME: layer = &SoundManager::VOICE, volume = settings->voiceVolume(); break;
        // Other settings have no sound layer. Returning here also ensures that layer is set when
        // it is dereferenced below.
        default: return;
    }
    // A layer that does not exist is skipped, and the change of volume has no effect on the sound.
    if (auto l = SoundManager::getInstance()->getLayerByName(*layer)) l->setVolume(volume);
}

void MainInterface::uiElementClosed(InterfaceCanvasElement*) { startRoutine(afterCanvasClosed(this)); }

platform::Routine MainInterface::afterCanvasClosed(MainInterface* self) {
    // Two waits keep pointer capture from being switched back on in the frame in which the canvas
    // closes.
    co_yield platform::waitEndOfFrame();
    co_yield platform::waitEndOfFrame();
    MouseEventProccessor::Instance().setCaptureEvents(true);
    self->activeCanvas = nullptr;
    // The settings canvas may have reset the saved progress.
    self->showSavedChapter();
}

void MainInterface::switchScreen(const platform::Resolution& r) {
    // Only the size changes; full screen or window stays as the settings have it.
    platform::Screen::setResolution(r.width, r.height, settings->isFullScreen());
    if (auto* cam = VETRACam::Instance()) cam->updateAspect(r.width, r.height);
}

void MainInterface::resolutionChangeRequested(const std::string& newRes) {
    // The settings canvas closes before the text is parsed, so it closes for a malformed size as
    // well.
    if (settingsCanvas) settingsCanvas->closeMe();
    platform::Resolution wanted;
    try {
        wanted = VetraUtils::Common::StringUtils::stringToResolution(newRes);
    } catch (const std::exception& e) {
        platform::Log::warning(e.what());
        return;
    }
    // This must be read before the switch. Going from 1024x768 to 1280x720, a later read would
    // give 1280x720 and a refusal would restore nothing.
    oldResolution = settings->getActualCurrentResolution();
    switchScreen(wanted);
    // Without a box there is no one to answer, so the new size stays on the screen without being
    // stored here.
    if (!messageBox) return;
    activeCanvas = messageBox.get();
    messageBox->Activate(MessageBox::MessageBoxType::YES_NO_TIMEOUT, RESOLUTION_QUESTION, 15);
    messageBox->MessageBoxButtonPressed.add(this, [this](MessageBox::MessageBoxButton b) { resolutionAnswer(b); });
}

void MainInterface::resolutionAnswer(MessageBox::MessageBoxButton pressed) {
    activeCanvas = nullptr;
    // Only YES stores the size, read back from the settings as the one now in effect. Every other
    // answer returns to the size kept before the switch.
    if (pressed == MessageBox::MessageBoxButton::YES) settings->setResolution(settings->getActualCurrentResolution());
    else switchScreen(oldResolution);
}
