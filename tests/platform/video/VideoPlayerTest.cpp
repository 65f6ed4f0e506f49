#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "support/Harness.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoSettings.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The demo's logo: 2 s of 480x270 at 30 frames a second, with sound.
fs::path movie(const char* name = "logo.mp4") {
    return platform::testing::Harness::sourceDir() / "content/demo/streaming" / name;
}

struct Played {
    int opened = 0, ended = 0, failed = 0;
    std::string error;
};

struct Video : ::testing::Test {
    platform::testing::Harness h{{.product = std::nullopt, .screenWidth = 320, .screenHeight = 180}};
    Played seen;

    VideoPlayer& player(VideoSettings::Timing timing) {
        VideoSettings::current().timing = timing;
        auto& cam = SceneObject::create("Main Camera");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<Camera>().orthographicSize = 0.9f;
        auto& p = SceneObject::create("Screen").addComponent<VideoPlayer>();
        p.Opened.add([this] { ++seen.opened; });
        p.EndReached.add([this] { ++seen.ended; });
        p.ErrorOccurred.add([this](const std::string& why) {
            ++seen.failed;
            seen.error = why;
        });
        return p;
    }
    // Frames until the condition holds, giving the player's threads time (untimed playback).
    bool until(const std::function<bool()>& condition, double seconds = 20) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            h.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

TEST_F(Video, AMoviePlaysToItsEndOnce) {
    VideoPlayer& p = player(VideoSettings::Timing::Untimed);
    p.play();  // before it has opened: it starts when it has
    p.open(movie().string());
    p.play();
    ASSERT_TRUE(until([&] { return seen.ended > 0 || seen.failed > 0; })) << "no end within 20 s";
    EXPECT_EQ(seen.failed, 0) << seen.error;
    EXPECT_EQ(seen.opened, 1);
    EXPECT_EQ(seen.ended, 1);
    EXPECT_EQ(p.state(), VideoPlayer::State::Ended);
    EXPECT_NEAR(p.duration(), 2.0, 0.05);
    ASSERT_TRUE(p.texture());
    EXPECT_EQ(p.texture()->width(), 480);
    EXPECT_EQ(p.texture()->height(), 270);
    h.step(30);
    EXPECT_EQ(seen.ended, 1);
}

// Untimed, a frame waits for the player's next picture rather than drawing the last one again:
// frames run back to back (no pause between them) still show a new picture on most of them. The
// movie is small, so each picture decodes far within the frame's wait even on a loaded machine.
TEST_F(Video, UntimedFramesFollowThePictures) {
    VideoPlayer& p = player(VideoSettings::Timing::Untimed);
    p.open(movie().string());
    p.play();
    ASSERT_TRUE(until([&] { return p.texture() != nullptr || seen.failed > 0; })) << "no picture";
    ASSERT_EQ(seen.failed, 0) << seen.error;
    int frames = 0, newPictures = 0;
    std::uint64_t version = p.texture()->version();
    while (seen.ended == 0 && seen.failed == 0 && frames < 5000) {
        h.step();
        ++frames;
        if (p.texture()->version() != version) ++newPictures;
        version = p.texture()->version();
    }
    ASSERT_EQ(seen.ended, 1) << seen.error;
    // The 2 s movie has 60 pictures; frames that drew the last one again would be thousands.
    EXPECT_LE(newPictures, 60);
    EXPECT_GE(newPictures * 2, frames) << newPictures << " new pictures in " << frames << " frames";
}

TEST_F(Video, AMovieThatCannotBeOpenedIsAnErrorNotAnEnd) {
    fs::path notAMovie = h.dataDir() / "broken.mp4";
    std::ofstream(notAMovie) << "this is not a movie";
    for (auto timing : {VideoSettings::Timing::Untimed, VideoSettings::Timing::GameClock}) {
        for (const fs::path& source : {notAMovie, h.dataDir() / "missing.mp4"}) {
            SCOPED_TRACE(source.string());
            seen = {};
            VideoPlayer& p = player(timing);
            p.open(source.string());
            p.play();
            ASSERT_TRUE(until([&] { return seen.failed > 0; })) << "no error";
            EXPECT_FALSE(seen.error.empty());
            EXPECT_EQ(seen.ended, 0);
            EXPECT_EQ(seen.opened, 0);
            EXPECT_EQ(p.state(), VideoPlayer::State::Failed);
            destroyImmediate(p.sceneObject());
        }
    }
}

// The picture comes at the movie's own size, whatever its shape.
TEST_F(Video, ThePictureHasTheMoviesOwnSize) {
    const fs::path small = h.dataDir() / "small.mp4";
    const std::string make = "ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc=size=200x150:rate=10:duration=0.5 "
                             "-c:v libx264 -pix_fmt yuv420p '" + small.string() + "'";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "ffmpeg cannot make a movie here";
    for (auto timing : {VideoSettings::Timing::Untimed, VideoSettings::Timing::GameClock}) {
        seen = {};
        VideoPlayer& p = player(timing);
        p.open(small.string());
        p.play();
        ASSERT_TRUE(until([&] { return seen.ended > 0 || seen.failed > 0; }));
        if (timing == VideoSettings::Timing::GameClock) h.capture();  // pictures are made for a drawing
        ASSERT_TRUE(p.texture());
        EXPECT_EQ(p.texture()->width(), 200);
        EXPECT_EQ(p.texture()->height(), 150);
        destroyImmediate(p.sceneObject());
        destroyImmediate(*findObjectByName("Main Camera"));
    }
}

// On the game clock the picture at game time t is the movie's frame at t, whatever the
// machine's load, and the end comes after the movie's length of game time.
TEST_F(Video, OnTheGameClockPicturesRepeatAndTheEndFallsOnItsFrame) {
    auto run = [&](std::vector<Image>& pictures) -> int {
        seen = {};
        VideoPlayer& p = player(VideoSettings::Timing::GameClock);
        p.open(movie().string());
        EXPECT_EQ(seen.opened, 1) << static_cast<int>(p.state());  // waited for, as a scene read is
        p.play();
        h.step();
        EXPECT_EQ(seen.failed, 0) << seen.error;
        int frames = 1;
        while (seen.ended == 0 && frames < 400) {
            h.step();
            ++frames;
            if (frames % 20 == 0) pictures.push_back(h.capture());
        }
        destroyImmediate(p.sceneObject());
        destroyImmediate(*findObjectByName("Main Camera"));
        return frames;
    };
    std::vector<Image> first, second;
    const int framesFirst = run(first);
    const int framesSecond = run(second);
    EXPECT_EQ(framesFirst, 120);  // 2 s at 60 frames a second
    EXPECT_EQ(framesSecond, framesFirst);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].pixels(), second[i].pixels()) << "picture " << i;
    // The movie moves: pictures a third of a second apart differ.
    EXPECT_NE(first[0].pixels(), first[1].pixels());
}

// Pausing holds the picture; a seek shows the frame of that time, the same one that playing to it
// shows.
TEST_F(Video, PauseHoldsThePictureAndASeekShowsThatTimesFrame) {
    VideoPlayer& p = player(VideoSettings::Timing::GameClock);
    p.open(movie().string());
    p.play();
    h.advance(1.0);
    const double at = p.position();
    EXPECT_NEAR(at, 1.0, 0.02);
    Image played = h.capture();
    p.pause();
    h.advance(0.5);
    EXPECT_DOUBLE_EQ(p.position(), at);
    EXPECT_EQ(h.capture().pixels(), played.pixels());
    p.seek(0.2);
    EXPECT_NE(h.capture().pixels(), played.pixels());
    p.seek(at);
    EXPECT_EQ(h.capture().pixels(), played.pixels());
    p.play();
    h.advance(1.2);
    EXPECT_EQ(seen.ended, 1);
    EXPECT_EQ(seen.failed, 0);
}

}  // namespace
