#pragma once
// The song screen of a chapter: the song "Songs/cap<N>" of chapter N = globalIndex with its
// picture (frame N - 1 of `image`), play, pause and stop buttons, a seek bar that follows the song
// and moves it when released, a volume slider stored as the movie volume, and a back object that
// opens the chapter screen.
//
// Beside them the screen may list the chapters' songs: song button i plays the song of chapter
// i + 1 (the current one is painted `currentSongColor`), and the previous and next buttons step
// through that list. The song plays at the slider's volume only, whatever its layer does, and
// the arrows move the seek bar as a drag would.
//
//   { "type": "AudioPlayer", "backBtn": "#back", "image": "#covers/ObjectSequence",
//     "playButton": "#play/Button", "pauseButton": "#pause/Button", "stopButton": "#stop/Button",
//     "seekBar": "#seek/Slider", "volume": "#volume/Slider" }

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "input/MouseEventType.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/EngineOwned.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"
#include "platform/reflection/ContentCheck.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "visual/ObjectSequence.h"

namespace VetraUtils::Sound {
class AudibleSound;
class SoundClip;
class SoundManager;
}  // namespace VetraUtils::Sound

class AudioPlayer : public platform::Component {
    PLATFORM_COMPONENT(AudioPlayer)
public:
    // The chapter whose song plays; the song list changes it.
    static inline platform::EngineOwned<std::int32_t, AudioPlayer, 1> globalIndex;

    platform::Ref<platform::SceneObject> backBtn;
    platform::Ref<ObjectSequence> image;
    platform::Ref<platform::ui::Button> playButton, stopButton, pauseButton;
    platform::Ref<platform::ui::Slider> seekBar, volume;
    // Optional: the list of songs, the steps through it and the time shown ("0:07 / 0:12").
    std::vector<platform::Ref<platform::ui::Button>> songButtons;
    platform::Ref<platform::ui::Button> previousButton, nextButton;
    platform::Ref<platform::ui::Text> timeText;
    platform::Color currentSongColor{1.0f, 0.8f, 0.2f, 1.0f};

    // The user is dragging the seek bar.
    bool seeking = false;
    std::shared_ptr<VetraUtils::Sound::SoundManager> sManager;
    std::shared_ptr<VetraUtils::Sound::SoundClip> mainClip;
    std::shared_ptr<VetraUtils::Sound::AudibleSound> sound;
    std::shared_ptr<const platform::AudioClip> rAudio;

    // Resumes the song, or starts it at the stored movie volume. Frame thread only, as is
    // everything here.
    void Play();
    // Holds the song where it is (it stays registered as playing).
    void Pause();
    // Ends the song; Play starts it over.
    void Stop();
    // Ends the song and plays chapter `chapter`'s, when the list has it (1 to the number of song
    // buttons).
    void playSong(std::int32_t chapter);
    // The number of songs in the list: its buttons, at least the one song.
    std::int32_t songCount() const;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("The song screen of a chapter: the song \"Songs/cap<N>\" with play, pause, stop, a seek bar and a volume.");
        f.field("backBtn", &AudioPlayer::backBtn);
        f.field("image", &AudioPlayer::image);
        f.field("playButton", &AudioPlayer::playButton);
        f.field("stopButton", &AudioPlayer::stopButton);
        f.field("pauseButton", &AudioPlayer::pauseButton);
        f.field("seekBar", &AudioPlayer::seekBar);
        f.field("volume", &AudioPlayer::volume);
        f.field("songButtons", &AudioPlayer::songButtons);
        f.field("previousButton", &AudioPlayer::previousButton);
        f.field("nextButton", &AudioPlayer::nextButton);
        f.field("timeText", &AudioPlayer::timeText);
        f.field("currentSongColor", &AudioPlayer::currentSongColor);
    }
    // What `magazine --check` asks of it beyond reading its fields (SoundChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    static std::string songPath(std::int32_t chapter);
    // Loads the current chapter's song and shows its picture.
    void loadSong();
    void unloadSong();
    void forgetSound();
    void showPlaying(bool playing);
    bool pauseShown() const;
    float movieVolume() const;
    void onSoundComplete(const std::shared_ptr<VetraUtils::Sound::AudibleSound>& done);
    void volumeChanged(float v);
    void seekBarChanged(float v);
    void handleBack(platform::SceneObject* target, MouseEventType type);
    void showSongList();
    void showTime();

    std::int32_t loadedChapter_ = 0;
    std::uint64_t completeToken_ = 0;
    std::vector<platform::Color> songColors_;
};
