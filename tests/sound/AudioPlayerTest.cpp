/*
 * Drives a song screen, built as JSON text, through a simulated pointer, keyboard and game clock,
 * and compares what the AudioPlayer shows with what the sound manager plays and the settings
 * store. The scene text is put together by element and songScene; SongScreen::open stores the
 * movie volume, loads that scene and then starts recording navigations. Tests act through clicks,
 * drags or direct calls on the player, and step frames in between so the components can react. The
 * last test loads its own scene of name sayers instead and checks them against the VOICE layer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "navigation/NavigationEventSystem.h"
#include "persistence/SaveDataManager.h"
#include "persistence/SettingsFactory.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "support/Harness.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "sound/AudibleSound.h"
#include "sound/AudioPlayer.h"
#include "sound/NameSayer.h"
#include "sound/SoundClip.h"
#include "sound/SoundLayer.h"
#include "sound/SoundManager.h"

using platform::Input;
using platform::LogLevel;
using platform::SceneObject;
using VetraUtils::Data::SaveDataManager;
using VetraUtils::Data::SettingsFactory;
using VetraUtils::Sound::SoundManager;

namespace {

// The object of that name, shown or hidden.
SceneObject* object(const std::string& name) {
    for (SceneObject* o : platform::Engine::current().objects())
        if (o->name() == name) return o;
    // Most callers dereference the result at once, so a misspelled name crashes the test instead
    // of failing an expectation.
    return nullptr;
}

// One interface element as JSON. The id doubles as the name, so both "#play" references and
// object("play") find it, while the parent is passed without its "#". The position counts from the
// parent's centre, because both anchors are 0.5. The last argument is pasted into the components
// array right after the Image, so it has to be empty or start with a comma.
std::string element(const std::string& id, const std::string& parent, float x, float y, float w, float h,
                    const std::string& more) {
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "parent": "#)" + parent +
           R"(", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
              "anchoredPosition": [)" + std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [)" +
           std::to_string(w) + ", " + std::to_string(h) + R"(]}, {"type": "Image", "sprite": "interface/button"})" +
           more + "]}";
}

// A song screen with every control of the player, the songs of the demo and three covers.
std::string songScene(const std::string& playerExtra = "") {
    // This opening block ends with a comma, and so does every element appended below. The player
    // comes last without one, which keeps the array valid JSON. The extra player text is pasted
    // behind the last field and so needs a leading comma of its own.
    std::string objects = R"(
        {"id": "camera", "name": "Main Camera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 5.4}]},
        {"id": "back", "name": "Back", "position": [-8, 4, 0],
         "components": [{"type": "SpriteRenderer", "sprite": "interface/close"}, {"type": "BoxCollider2D"}]},
        {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}]},
        {"id": "covers", "name": "Covers", "parent": "#canvas",
         "components": [{"type": "ObjectSequence", "children": ["#cover1", "#cover2", "#cover3"]}]},)";
    for (int i = 1; i <= 3; ++i)
        objects += element("cover" + std::to_string(i), "covers", -500, 100, 300, 300, "") + ",";
    // Play and pause share one rectangle. Only one of them is shown at a time, so a click on that
    // spot reaches the button that is visible.
    objects += element("play", "canvas", 0, -300, 100, 100, R"(, {"type": "Button"})") + ",";
    objects += element("pause", "canvas", 0, -300, 100, 100, R"(, {"type": "Button"})") + ",";
    objects += element("stop", "canvas", 150, -300, 100, 100, R"(, {"type": "Button"})") + ",";
    objects += element("previous", "canvas", -150, -300, 100, 100, R"(, {"type": "Button"})") + ",";
    objects += element("next", "canvas", 300, -300, 100, 100, R"(, {"type": "Button"})") + ",";
    objects += element("seek", "canvas", 0, -150, 1000, 40, R"(, {"type": "Slider"})") + ",";
    objects += element("volume", "canvas", 600, -300, 300, 40, R"(, {"type": "Slider"})") + ",";
    // Their order in the player's songButtons decides the chapter: Steluta plays cap1, Soarele
    // cap2 and Luna cap3.
    objects += element("Steluta", "canvas", 500, 200, 300, 80, R"(, {"type": "Button"})") + ",";
    objects += element("Soarele", "canvas", 500, 100, 300, 80, R"(, {"type": "Button"})") + ",";
    objects += element("Luna", "canvas", 500, 0, 300, 80, R"(, {"type": "Button"})") + ",";
    objects += R"(
        {"id": "player", "name": "Player", "components": [{"type": "AudioPlayer", "backBtn": "#back",
          "image": "#covers/ObjectSequence", "playButton": "#play/Button", "pauseButton": "#pause/Button",
          "stopButton": "#stop/Button", "seekBar": "#seek/Slider", "volume": "#volume/Slider",
          "songButtons": ["#Steluta/Button", "#Soarele/Button", "#Luna/Button"],
          "previousButton": "#previous/Button", "nextButton": "#next/Button")" +
               playerExtra + "}]}";
    return R"({"objects": [)" + objects + "]}";
}

struct SongScreen : ::testing::Test {
    platform::testing::Harness h{{.product = "content/demo"}};
    std::vector<NavigationParamsPtr> navigations;

    // The settings are pointed at the save data and the volume is stored before the scene loads,
    // because the player takes its starting volume from them. The navigation handler is added
    // last, so the list holds only what happens after the screen has started.
    void open(float movieVolume = 0.6f, const std::string& playerExtra = "") {
        SettingsFactory::setSettingsReference(&SaveDataManager::getInstance());
        SettingsFactory::Settings()->setMovieVolume(movieVolume);
        h.loadSceneText("Songs", songScene(playerExtra));
        h.step();
        NavigationEventSystem::getInstance().NavigationStartEvent.add(
            [this](const NavigationParamsPtr& p) { navigations.push_back(p); });
    }
    // Looked up anew on each call; it needs a loaded scene with an object named "Player".
    AudioPlayer& player() { return *object("Player")->getComponent<AudioPlayer>(); }
    bool shown(const std::string& name) { return object(name)->activeSelf(); }

    // A point of an interface element, `fx` of the way across it, in screen pixels.
    platform::Vec2 at(const std::string& name, float fx = 0.5f) {
        // The rectangle is in canvas units and is converted to screen pixels at the end. For the
        // 300 wide volume slider, 0.25 means 75 units from its left edge. Fractions below 0 or
        // above 1 give points beyond the ends, which the seeking test uses to overshoot the track.
        auto* rect = object(name)->getComponent<platform::ui::RectTransform>();
        platform::Rect r = rect->rect();
        return rect->canvas()->canvasToScreen({r.x + r.width * fx, r.y + r.height / 2});
    }
    void click(const std::string& name) {
        auto p = at(name);
        h.click(p.x, p.y);
    }
    // The button stays down after this call, so a drag is a press, any number of pointer moves
    // with steps, and then release. The step lets the interface see the press before the pointer
    // moves on.
    void press(platform::Vec2 p) {
        Input::movePointer(p);
        Input::pressButton(0);
        h.step();
    }
    void release() {
        Input::releaseButton(0);
        h.step();
    }
};

}  // namespace

TEST_F(SongScreen, StartsTheChaptersSongAtTheStoredMovieVolume) {
    open(0.6f);
    auto& p = player();
    ASSERT_TRUE(p.sound);
    EXPECT_EQ(p.sound->Name(), "cap1");
    EXPECT_TRUE(p.sound->isPlaying());
    EXPECT_EQ(p.mainClip->ParentLayer(), p.sManager->getLayerByName("VOICE"));
    // The bar's range is the clip's length, so its value is a position in seconds and not a
    // fraction.
    EXPECT_FLOAT_EQ(p.seekBar->maxValue, p.mainClip->Length());
    EXPECT_GT(p.mainClip->Length(), 5.0f);
    // Chapters count from 1 and covers from 0, so chapter 1 shows child 0.
    EXPECT_EQ(p.image->CurrentChildIndex(), 0u);
    EXPECT_FALSE(shown("play"));
    EXPECT_TRUE(shown("pause"));
    EXPECT_FLOAT_EQ(p.volume->maxValue, 1.0f);
    EXPECT_FLOAT_EQ(p.volume->value(), 0.6f);
    EXPECT_FLOAT_EQ(p.sound->ActualVolume(), 0.6f);

    // The seek bar follows the song.
    h.advance(1.0);
    // The wide bound is for the time that has passed; the narrow one holds the bar to the song's
    // own position.
    EXPECT_NEAR(p.seekBar->value(), 1.0f, 0.05f);
    EXPECT_NEAR(p.seekBar->value(), p.sound->Position(), 1e-4f);
}

TEST_F(SongScreen, TheVolumeSliderSetsTheSongAndIsStoredAndTheLayerDoesNotUndoIt) {
    open(0.6f);
    auto& p = player();
    // Dragged by the user: the song takes the value at once and the setting keeps it.
    press(at("volume", 0.25f));
    release();
    // The pointer only lands near a quarter of the range, so the exact comparisons below use the
    // slider's value instead of 0.25.
    EXPECT_NEAR(p.volume->value(), 0.25f, 0.02f);
    EXPECT_FLOAT_EQ(p.sound->ActualVolume(), p.volume->value());
    EXPECT_FLOAT_EQ(SettingsFactory::Settings()->MovieVolume(), p.volume->value());
    const float chosen = p.volume->value();

    // The voices' layer changes (a name sayer starting does that): the song keeps the slider's volume.
    p.sManager->getLayerByName("VOICE")->setVolume(1.0f);
    // A sound that follows its layer would be set to its relative volume times the layer's at this
    // moment, so an unchanged value shows that the song is detached from the layer.
    EXPECT_FLOAT_EQ(p.sound->ActualVolume(), chosen);

    // Stopped and started again, the song starts at the stored volume.
    p.Stop();
    // Stop lets go of the sound, so Play makes a new one and p.sound is a different object here.
    // The chosen volume can reach it only through the stored setting.
    p.Play();
    EXPECT_FLOAT_EQ(p.sound->ActualVolume(), chosen);
}

TEST_F(SongScreen, PlayPauseAndStopShowTheRightButtonAndHoldOrRewindTheSong) {
    open();
    auto& p = player();
    h.advance(1.0);
    click("pause");
    EXPECT_TRUE(shown("play"));
    EXPECT_FALSE(shown("pause"));
    ASSERT_TRUE(p.sound);
    EXPECT_FALSE(p.sound->isPlaying());
    EXPECT_EQ(p.sManager->getAudibleSounds().size(), 1u);  // paused, still registered
    const float held = p.sound->Position();
    h.advance(2.0);
    EXPECT_FLOAT_EQ(p.sound->Position(), held);

    click("play");
    EXPECT_TRUE(p.sound->isPlaying());
    EXPECT_FALSE(shown("play"));
    h.advance(0.5);
    // Resuming continues from the held place: paused at about 1.0 s, the song is at about 1.5 s
    // after another half second.
    EXPECT_NEAR(p.sound->Position(), held + 0.5f, 0.05f);

    click("stop");
    EXPECT_FALSE(p.sound);
    EXPECT_TRUE(shown("play"));
    // The bar is read after a further frame, since it follows the song frame by frame.
    h.step();
    EXPECT_EQ(p.seekBar->value(), 0.0f);
    // Pausing with nothing playing only shows the play button.
    p.Pause();
    EXPECT_TRUE(shown("play"));
    click("play");
    ASSERT_TRUE(p.sound);
    EXPECT_LT(p.sound->Position(), 0.1f);  // from the start

    // At its end the song is forgotten and the play button comes back.
    h.advance(p.mainClip->Length() + 0.1);
    EXPECT_FALSE(p.sound);
    EXPECT_TRUE(shown("play"));
    EXPECT_FALSE(shown("pause"));
    EXPECT_EQ(p.seekBar->value(), 0.0f);
}

TEST_F(SongScreen, DraggingTheSeekBarMovesTheSongWhenReleased) {
    open();
    auto& p = player();
    const float length = p.mainClip->Length();
    // The clip is longer than 5 s, so a fifth of the track lies beyond 1 s. The later check that
    // the position is still under 0.2 s therefore shows that neither the press nor the drag has
    // moved the song.
    press(at("seek", 0.2f));
    EXPECT_TRUE(h.log().contains(LogLevel::Info, "should start seeking!"));
    EXPECT_TRUE(p.seeking);
    Input::movePointer(at("seek", 0.5f));
    h.step(3);
    // While dragging, the bar stays under the pointer and the song plays on where it was.
    EXPECT_NEAR(p.seekBar->value(), length * 0.5f, length * 0.01f);
    EXPECT_LT(p.sound->Position(), 0.2f);
    release();
    EXPECT_TRUE(h.log().contains(LogLevel::Info, "should stop seeking!"));
    EXPECT_FALSE(p.seeking);
    EXPECT_NEAR(p.sound->Position(), length * 0.5f, length * 0.01f);
    EXPECT_TRUE(p.sound->isPlaying());
    EXPECT_TRUE(shown("pause"));

    // A click on the track seeks there too.
    auto point = at("seek", 0.75f);
    h.click(point.x, point.y);
    EXPECT_NEAR(p.sound->Position(), length * 0.75f, length * 0.01f);

    // From the keyboard, an arrow on the selected bar moves the song a tenth of its length back.
    const float before = p.sound->Position();
    // The bar is still selected from the click before, which is why the key reaches it. The song
    // goes from about 0.75 to 0.65 of its length, and the tolerance covers what plays during the
    // two frames.
    Input::pressKey(platform::KeyCode::LeftArrow);
    h.step();
    Input::releaseKey(platform::KeyCode::LeftArrow);
    h.step();
    EXPECT_NEAR(p.sound->Position(), before - length * 0.1f, 0.1f);
    EXPECT_TRUE(p.sound->isPlaying());
}

// Each case drags the bar to a fraction of the track, releases it and checks where the song is,
// whether it still plays and which button is shown.
TEST_F(SongScreen, SeekingToEitherEndAndWhilePaused) {
    open();
    auto& p = player();
    const float length = p.mainClip->Length();
    struct Case {
        const char* what;
        float fraction;
        bool paused;
    };
    for (auto c : std::vector<Case>{{"start, playing", 0.0f, false},
                                    {"end, playing", 1.0f, false},
                                    {"middle, paused", 0.5f, true},
                                    {"end, paused", 1.0f, true}}) {
        SCOPED_TRACE(c.what);
        // Every case starts a new song, as the one before may have left it finished or paused. Two
        // seconds in, a seek to the start is a real move back.
        p.Stop();
        p.Play();
        h.advance(2.0);
        if (c.paused) p.Pause();
        press(at("seek", c.fraction));
        // The overshoot checks that the position is cut to the track: -0.5 has to give 0 and 1.5
        // the full length. The middle case is also sent to 1.5 here, and the next line brings it
        // back to 0.5 before the frames run.
        Input::movePointer(at("seek", c.fraction < 0.5f ? -0.5f : 1.5f));  // past the end of the track
        if (c.fraction == 0.5f) Input::movePointer(at("seek", 0.5f));
        h.step(2);
        release();
        // Even at the end the sound is still there in the frame of the release; a playing one is
        // dropped by the next step, a paused one not before it is played again.
        ASSERT_TRUE(p.sound);
        EXPECT_NEAR(p.sound->Position(), length * c.fraction, length * 0.01f);
        EXPECT_EQ(p.sound->isPlaying(), !c.paused);
        EXPECT_EQ(shown("play"), c.paused);
        h.step();
        if (c.fraction == 1.0f && !c.paused) {
            // At the end a playing song is over at once.
            EXPECT_FALSE(p.sound);
            EXPECT_TRUE(shown("play"));
            continue;
        }
        if (c.paused) {
            // Pressing play goes on from the new place.
            p.Play();
            h.step();
            // Resumed at its very end, the song has nothing left to play and is gone after one
            // frame.
            if (c.fraction == 1.0f) {
                EXPECT_FALSE(p.sound);
                continue;
            }
            EXPECT_NEAR(p.sound->Position(), length * c.fraction, 0.1f);
            EXPECT_TRUE(p.sound->isPlaying());
        }
    }
}

// First a press on the object that is released elsewhere, which must not navigate, then a full
// click, which must do so exactly once.
TEST_F(SongScreen, OnlyAClickOnTheBackObjectOpensTheChapterScreen) {
    open();
    auto* camera = platform::Camera::main();
    // Back is a sprite in the world and not an interface element, so its screen position comes
    // from the camera and the renderer's bounds.
    auto bounds = object("Back")->getComponent<platform::Renderer>()->bounds();
    platform::Vec3 s = camera->worldToScreenPoint(bounds.center);
    platform::Vec2 back{s.x, s.y};

    Input::movePointer(back);
    h.step(3);
    press(back);
    h.step(3);
    Input::movePointer({back.x + 400, back.y - 400});
    h.step();
    release();
    EXPECT_TRUE(navigations.empty());

    h.click(back.x, back.y);
    ASSERT_EQ(navigations.size(), 1u);
    EXPECT_EQ(navigations[0]->targetType, NavigationTargetType::CAPITOL);
}

TEST_F(SongScreen, TheSongListPlaysAnotherChaptersSongAndStepsThroughTheList) {
    open();
    auto& p = player();
    // Holding the first sound keeps it readable after the player has replaced it, so the test can
    // see that it was stopped and not just forgotten.
    auto first = p.sound;
    EXPECT_FALSE(object("previous")->getComponent<platform::ui::Button>()->interactable);
    click("next");
    EXPECT_FALSE(first->isPlaying());
    ASSERT_TRUE(p.sound);
    EXPECT_EQ(p.sound->Name(), "cap2");
    // The index counts chapters from 1, so the second song is 2 here while its cover is child 1.
    EXPECT_EQ(AudioPlayer::globalIndex.get(), 2);
    EXPECT_EQ(p.image->CurrentChildIndex(), 1u);
    EXPECT_FLOAT_EQ(p.seekBar->maxValue, p.mainClip->Length());
    EXPECT_EQ(object("Soarele")->getComponent<platform::ui::Image>()->color, p.currentSongColor);
    EXPECT_NE(object("Steluta")->getComponent<platform::ui::Image>()->color, p.currentSongColor);

    click("Luna");
    EXPECT_EQ(p.sound->Name(), "cap3");
    EXPECT_FALSE(object("next")->getComponent<platform::ui::Button>()->interactable);
    p.playSong(4);  // beyond the list: nothing changes
    EXPECT_EQ(p.sound->Name(), "cap3");
    click("previous");
    EXPECT_EQ(p.sound->Name(), "cap2");
    // Four songs have been started by now, and each change must have removed the one before.
    EXPECT_EQ(p.sManager->getAudibleSounds().size(), 1u);

    // Leaving the screen lets go of the decoded song: it is decoded afresh next time.
    auto held = p.rAudio;
    // From here on p refers to a destroyed component and must not be used. The clip held above
    // stays alive, so a new clip cannot get the same address and the comparison below really tells
    // a fresh decode from a reused one.
    platform::destroyImmediate(*object("Player"));
    EXPECT_NE(platform::AudioClip::load("Songs/cap2"), held);
}

TEST_F(SongScreen, AMissingSongPlaysNothingWithTheManagersWarning) {
    // The index is static and picks the song when the player starts, so it has to be set before
    // the scene loads.
    AudioPlayer::globalIndex = 9;
    open();
    auto& p = player();
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "no audio resource \"Songs/cap9\""));
    // Nothing stands between the colon and the comma because there is no clip whose name could be
    // printed.
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "Invalid parameters:,DEFAULT_SOUND_PLAYER"));
    EXPECT_FALSE(p.sound);
    h.step(2);
    EXPECT_TRUE(shown("play"));
    click("play");
    EXPECT_FALSE(p.sound);
    EXPECT_EQ(p.seekBar->value(), 0.0f);
}

// Hovers over four objects in turn: two whose own clip carries their name, one without a voice and
// one whose clip is named after another object.
TEST_F(SongScreen, NameSayersSayTheirObjectsNameOnlyWhenAVoiceClipIsNamedSo) {
    SettingsFactory::setSettingsReference(&SaveDataManager::getInstance());
    SettingsFactory::Settings()->setVoiceVolume(0.7f);
    std::string objects = R"({"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}]},)";
    objects += element("Steluta", "canvas", -600, 0, 200, 100, R"(, {"type": "NameSayer", "voice": "voices/Steluta"})") + ",";
    objects += element("Nimeni", "canvas", -300, 0, 200, 100, R"(, {"type": "NameSayer"})") + ",";
    objects += element("Soarele", "canvas", 0, 0, 200, 100, R"(, {"type": "NameSayer", "voice": "voices/Luna"})") + ",";
    objects += element("Luna", "canvas", 300, 0, 200, 100, R"(, {"type": "NameSayer", "voice": "voices/Luna"})");
    h.loadSceneText("Names", R"({"objects": [)" + objects + "]}");
    h.step();
    auto m = SoundManager::getInstance();
    // The layer has taken over the voice volume stored before the scene was loaded.
    EXPECT_FLOAT_EQ(m->getLayerByName("VOICE")->Volume(), 0.7f);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "NameSayer on 'Soarele': its voice is named 'Luna', so it is never said."));

    struct Case {
        const char* object;
        const char* said;  // empty: nothing
    };
    for (auto c : std::vector<Case>{{"Steluta", "Steluta"}, {"Nimeni", ""}, {"Soarele", ""}, {"Luna", "Luna"}}) {
        SCOPED_TRACE(c.object);
        Input::movePointer(at(c.object));
        h.step();
        auto* sayer = object(c.object)->getComponent<NameSayer>();
        auto voices = m->getAudibleSoundsByLayer("VOICE");
        // An empty expected name ends at its first character, so this chooses between a spoken
        // name and silence.
        if (*c.said) {
            ASSERT_EQ(voices.size(), 1u);
            EXPECT_EQ(voices[0]->Name(), c.said);
            EXPECT_TRUE(voices[0]->isPlaying());
            EXPECT_EQ(sayer->playingSound, voices[0]);
        } else {
            EXPECT_TRUE(voices.empty());
            EXPECT_FALSE(sayer->playingSound);
            EXPECT_TRUE(h.log().contains(LogLevel::Warning, "Invalid parameters:,DEFAULT_SOUND_PLAYER"));
        }
        // The pointer leaves: the name stops.
        Input::movePointer({5, 5});
        // The elements all lie on the middle row of the canvas, so the corner is outside each of
        // them and the next case starts with no voice playing.
        h.step();
        EXPECT_FALSE(sayer->playingSound);
        EXPECT_TRUE(m->getAudibleSoundsByLayer("VOICE").empty());
    }
}
