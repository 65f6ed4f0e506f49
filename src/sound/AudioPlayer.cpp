/*
 * Runs the song screen around one live sound: `sound` is set while a song plays or is paused and
 * null when there is none, and the controls act according to that. start loads and plays the song,
 * then connects the controls. From then on update carries the sound's position to the seek bar and
 * the time text, or a finished drag back to the sound. A change of chapter goes through playSong,
 * which takes down the old sound and clip before the next are made. Whether the song is running is
 * read from the pause button's active state, not from a field.
 */
#include "sound/AudioPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "input/MouseEventSystem.h"
#include "input/SceneObjectExtension.h"
#include "navigation/NavigationEventSystem.h"
#include "persistence/SettingsFactory.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"
#include "sound/AudibleSound.h"
#include "sound/SoundClip.h"
#include "sound/SoundManager.h"

using platform::Log;
using VetraUtils::Data::SettingsFactory;
using VetraUtils::Sound::AudibleSound;
using VetraUtils::Sound::SoundManager;

std::string AudioPlayer::songPath(std::int32_t chapter) { return "Songs/cap" + std::to_string(chapter); }

// Without song buttons the count is 1, so playSong(1) still passes its range test and the next
// button is disabled.
std::int32_t AudioPlayer::songCount() const {
    return std::max<std::int32_t>(1, static_cast<std::int32_t>(songButtons.size()));
}

void AudioPlayer::start() {
    sManager = SoundManager::getInstance();
    // The song is loaded and started before the listeners are added, so the slider value that Play
    // sets here does not run through volumeChanged and get stored again.
    loadSong();
    Play();
    if (volume) volume->onValueChanged.add(this, [this](float v) { volumeChanged(v); });
    if (seekBar) seekBar->onValueChanged.add(this, [this](float v) { seekBarChanged(v); });
    if (playButton) playButton->onClick.add(this, [this] { Play(); });
    if (pauseButton) pauseButton->onClick.add(this, [this] { Pause(); });
    if (stopButton) stopButton->onClick.add(this, [this] { Stop(); });
    if (backBtn)
        GetOrAddComponent<MouseEventSystem>(*backBtn).MouseEvent.add(
            this, [this](platform::SceneObject* t, MouseEventType e) { handleBack(t, e); });
    for (std::size_t i = 0; i < songButtons.size(); ++i) {
        auto& button = songButtons[i];
        platform::ui::Graphic* g = button ? button->targetGraphic.get() : nullptr;
        // A missing button or graphic still adds a colour, which keeps songColors_[i] matched to
        // songButtons[i]; showSongList uses the same index for both.
        songColors_.push_back(g ? g->color : platform::Color::white());
        if (button) button->onClick.add(this, [this, i] { playSong(static_cast<std::int32_t>(i) + 1); });
    }
    // The chapter is read at the click, and playSong refuses a step to 0 or past the end of the
    // list.
    if (previousButton) previousButton->onClick.add(this, [this] { playSong(globalIndex.get() - 1); });
    if (nextButton) nextButton->onClick.add(this, [this] { playSong(globalIndex.get() + 1); });
    showSongList();
    showTime();
}

// Chapter 3 loads "Songs/cap3" and shows picture frame 2. When the load fails, mainClip is null
// and the seek bar's range shrinks to 0.
void AudioPlayer::loadSong() {
    const std::int32_t chapter = globalIndex;
    if (image) image->setCurrentChildIndex(chapter - 1);
    // A missing song is said by the loader; the manager then refuses to play nothing.
    rAudio = platform::AudioClip::load(songPath(chapter));
    // Kept apart from globalIndex, which is static and public and may have changed by the time
    // unloadSong needs the path that was loaded.
    loadedChapter_ = chapter;
    mainClip = rAudio ? sManager->addSound(rAudio, SoundManager::VOICE) : nullptr;
    if (seekBar) seekBar->maxValue = mainClip ? mainClip->Length() : 0.0f;
}

// Drops the player's own references before asking for the unload. loadedChapter_ is 0 while
// nothing is loaded, so a second call does nothing.
void AudioPlayer::unloadSong() {
    if (!loadedChapter_) return;
    rAudio.reset();
    mainClip.reset();
    platform::AudioClip::unload(songPath(loadedChapter_));
    loadedChapter_ = 0;
}

float AudioPlayer::movieVolume() const {
    auto* settings = SettingsFactory::Settings();
    return settings ? settings->MovieVolume() : 1.0f;
}

// A sound still held is resumed. Stop and the song's natural end both reset it, so the next call
// takes the other branch and starts a new one. When no sound comes back, update shows the play
// button again on its next run.
void AudioPlayer::Play() {
    if (!sManager) sManager = SoundManager::getInstance();  // called before the screen started
    if (sound) {
        sound->Play();
    } else {
        sound = sManager->Play(mainClip);
        const float stored = movieVolume();
        if (volume) {
            volume->maxValue = 1;
            volume->setValue(stored);
        }
        if (sound) {
            // The song plays at the slider's volume: a change of its layer's volume (a name
            // sayer sets the voices' volume when it starts) must not undo it.
            sound->setUpdateVolumeFromLayer(false);
            sound->setActualVolume(stored);
            completeToken_ = sound->SoundComplete.add(
                [this](const std::shared_ptr<AudibleSound>& done) { onSoundComplete(done); });
        }
    }
    showPlaying(true);
}

void AudioPlayer::Pause() {
    showPlaying(false);
    if (sound) sound->Pause(false);
}

void AudioPlayer::Stop() {
    if (sound) {
        sound->Stop();
        forgetSound();
    }
    showPlaying(false);
}

// The completion handler captures `this`, so it is removed before the reference is dropped: the
// sound may live on in other hands. This does not stop the sound; Stop and playSong do so
// beforehand.
void AudioPlayer::forgetSound() {
    if (sound) sound->SoundComplete.remove(completeToken_);
    sound.reset();
}

void AudioPlayer::onSoundComplete(const std::shared_ptr<AudibleSound>& done) {
    // A completion raised by a sound that is no longer the current one must not clear its
    // successor.
    if (done != sound) return;
    forgetSound();
    showPlaying(false);
}

void AudioPlayer::showPlaying(bool playing) {
    if (playButton) playButton->sceneObject().setActive(!playing);
    if (pauseButton) pauseButton->sceneObject().setActive(playing);
}

// The button's active flag is the playing state: seekBarChanged and update consult it to decide
// whether the song goes on after a seek.
bool AudioPlayer::pauseShown() const { return pauseButton && pauseButton->sceneObject().activeSelf(); }

void AudioPlayer::volumeChanged(float v) {
    // The sound takes the new volume first, so a failed store loses only the saved value and not
    // the audible change.
    if (sound) sound->setActualVolume(v);
    auto* settings = SettingsFactory::Settings();
    if (!settings) return;
    try {
        settings->setMovieVolume(v);
    } catch (const std::exception& e) {
        Log::warning(std::string("AudioPlayer: the volume is not stored: ") + e.what());
    }
}

void AudioPlayer::seekBarChanged(float v) {
    // A drag seeks when it is released (update); the arrows on the selected bar seek at once.
    if (seeking || !sound || platform::Input::getMouseButton(0) || platform::Input::getMouseButtonUp(0)) return;
    sound->setPosition(v);
    if (pauseShown()) Play();
}

void AudioPlayer::handleBack(platform::SceneObject*, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        std::make_shared<NavigationEventParams>(EventType::START, NavigationTargetType::CAPITOL, ""));
}

void AudioPlayer::update() {
    if (!sound) {
        seeking = false;
        if (seekBar) seekBar->setValueWithoutNotify(0);
        showPlaying(false);
        showTime();
        return;
    }
    // The press is looked at first, so that a press on the track (which puts the bar under the
    // pointer) is not overwritten by the song's position in the same frame.
    if (seekBar && platform::Input::getMouseButtonDown(0) &&
        platform::ui::UiSystem::get().selected() == &seekBar->sceneObject()) {
        Log::info("should start seeking!");
        seeking = true;
    }
    // Set without notifying, because a notification would reach seekBarChanged and seek the song
    // to the place it is already at.
    if (!seeking && seekBar) seekBar->setValueWithoutNotify(sound->Position());
    if (seeking && platform::Input::getMouseButtonUp(0)) {
        Log::info("should stop seeking!");
        seeking = false;
        sound->setPosition(seekBar ? seekBar->value() : 0.0f);
        // The song was playing: it goes on from there (a paused one stays paused).
        if (pauseShown()) Play();
    }
    showTime();
}

// The order matters: the old sound is forgotten so that Play starts a new one instead of resuming
// it, and globalIndex changes before loadSong reads it. Choosing the current chapter starts its
// song over.
void AudioPlayer::playSong(std::int32_t chapter) {
    if (chapter < 1 || chapter > songCount()) return;
    if (sound) {
        sound->Stop();
        forgetSound();
    }
    seeking = false;
    unloadSong();
    globalIndex = chapter;
    loadSong();
    Play();
    showSongList();
    showTime();
}

void AudioPlayer::showSongList() {
    const std::int32_t current = globalIndex;
    for (std::size_t i = 0; i < songButtons.size(); ++i) {
        auto& button = songButtons[i];
        platform::ui::Graphic* g = button ? button->targetGraphic.get() : nullptr;
        if (!g) continue;
        // With current = 2, the button at index 1 is highlighted and the others get back the
        // colours saved in start.
        g->color = static_cast<std::int32_t>(i) + 1 == current ? currentSongColor : songColors_[i];
    }
    if (previousButton) previousButton->interactable = current > 1;
    if (nextButton) nextButton->interactable = current < songCount();
}

void AudioPlayer::showTime() {
    if (!timeText) return;
    auto clock = [](float seconds) {
        // 75.9 seconds is floored to 75 and shown as "1:15"; a negative time shows as "0:00".
        const int s = static_cast<int>(std::floor(std::max(0.0f, seconds)));
        char text[16];
        std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
        return std::string(text);
    };
    // During a drag the text follows the bar, showing where a release would put the song.
    const float at = sound ? (seeking && seekBar ? seekBar->value() : sound->Position()) : 0.0f;
    timeText->text = clock(at) + " / " + clock(mainClip ? mainClip->Length() : 0.0f);
}

void AudioPlayer::onDestroy() {
    forgetSound();
    unloadSong();
}
