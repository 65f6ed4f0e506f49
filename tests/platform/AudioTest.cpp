/*
 * Checks the audio module from clip decoding through sources and scene files to the mix and the
 * output device. AudioFixture writes a small product to disk and gives it to the harness's engine,
 * so clip paths and scene texts resolve against real files. Where the null output is in use,
 * frames move playback and no real time has to pass; the tests that install the SDL_mixer output
 * wait on the wall clock, because its device works beside the frames. The plain tests need no
 * engine and call the mixer or the decoder directly. SDL_AUDIODRIVER belongs to the whole process,
 * so it must be set before an output is installed.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlMixerAudioBackend.h"
#include "platform/audio/detail/MixerLibrary.h"
#include "platform/audio/detail/SdlMixerDevice.h"
#include "platform/core/SceneObject.h"
#include "platform/resources/Product.h"
#include "platform/reflection/SceneError.h"
#include "platform/scene/SceneParser.h"
#include "support/Harness.h"

using namespace platform;

namespace {

// A 16-bit PCM WAV file of a sine tone.
std::vector<std::uint8_t> wavBytes(int rate, int channels, double seconds, double amplitude = 0.5) {
    const auto frames = static_cast<std::uint32_t>(rate * seconds);
    std::vector<std::uint8_t> out;
    // WAV numbers are little-endian; shifting the bytes out lowest first gives that order on any
    // host.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    // Two bytes per sample and channel: 0.5 s of mono at 22050 Hz is 11025 frames, or 22050 bytes.
    const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own tag and size field: the header is 44 bytes, so 36 of them
    // count, plus the samples.
    u32(36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // The format chunk is 16 bytes long: format 1 for PCM, channels, rate, bytes per second, bytes
    // per frame and bits per sample. The derived fields must agree with one another or a decoder
    // may refuse the file.
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // A 440 Hz tone; at the default amplitude of 0.5 it peaks near 16383, far from clipping.
        auto s = static_cast<std::int16_t>(32767 * amplitude * std::sin(2 * M_PI * 440 * i / rate));
        // Every channel gets the same sample, since frames are stored interleaved.
        for (int c = 0; c < channels; ++c) u16(static_cast<std::uint16_t>(s));
    }
    return out;
}

// A clip of constant samples, `seconds` long.
std::shared_ptr<const AudioClip> flatClip(const std::string& name, double seconds, float value = 0.5f) {
    // The frame count is cut to a whole number before it is doubled for the two channels, so the
    // clip never ends in half a frame: 0.001 s gives 44 frames and 88 samples.
    return std::make_shared<const AudioClip>(
        name, std::vector<float>(static_cast<std::size_t>(seconds * kAudioSampleRate) * 2, value));
}

// Each test gets its own engine and product folder. The harness must be declared before dir, whose
// initialiser asks it for the data folder.
struct AudioFixture : ::testing::Test {
    platform::testing::Harness h;
    std::filesystem::path dir = h.dataDir() / "product";

    AudioFixture() {
        std::filesystem::create_directories(dir / "resources/sounds");
        std::filesystem::create_directories(dir / "scenes");
        std::ofstream(dir / "product.json") << R"({"name": "audio-test", "firstScene": "Start"})";
        write("resources/sounds/tone.wav", wavBytes(22050, 1, 0.5));
        // Begins like a WAV file but breaks off, so the resource is found and the failure comes
        // from the decoder and not from the lookup.
        write("resources/sounds/broken.wav", {'R', 'I', 'F', 'F', 1, 2, 3});
        std::filesystem::copy_file(platform::testing::Harness::sourceDir() / "content/demo/resources/sounds/click.ogg",
                                   dir / "resources/sounds/click.ogg");
        // Comes last because the product is loaded from the folder that the lines above fill.
        h.engine().scenes().setProduct(Product::load(dir));
    }
    void write(const std::string& rel, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(dir / rel, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));
    }
    // Returns the message of the SceneError, or "no error" if the text parses, so a missing
    // failure shows up as a readable mismatch. Any other exception type passes through and fails
    // the test.
    std::string sceneError(const std::string& json) {
        try {
            parseSceneText(json, "scenes/Bad.json", h.engine().scenes().product().get());
        } catch (const SceneError& e) {
            return e.what();
        }
        return "no error";
    }
};

}  // namespace

TEST_F(AudioFixture, ClipsLoadFromResourcesByPathDecodedOnceWithNameAndLength) {
    auto tone = AudioClip::load("sounds/tone");
    ASSERT_TRUE(tone);
    EXPECT_EQ(tone->name(), "tone");
    EXPECT_NEAR(tone->length(), 0.5f, 1e-3f);  // resampled from 22.05 kHz mono, length kept
    // Comparing the pointers shows that the second load gives back the same clip instead of
    // decoding the file again.
    EXPECT_EQ(AudioClip::load("sounds/tone"), tone);

    auto ogg = AudioClip::load("sounds/click");
    ASSERT_TRUE(ogg);
    EXPECT_EQ(ogg->name(), "click");
    EXPECT_NEAR(ogg->length(), 0.12f, 0.01f);
    // A right length alone could also come from silence; the peak shows that real sound was
    // decoded.
    float peak = 0;
    for (float s : ogg->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.1f);

    // Missing, undecodable and unsafe paths give no clip and say why.
    EXPECT_FALSE(AudioClip::load("sounds/none"));
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "no audio resource \"sounds/none\""));
    EXPECT_FALSE(AudioClip::load("sounds/broken"));
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "cannot decode"));
    // Taken from the product folder, this path would lead back to the existing tone file. It is
    // refused for its "..", not because nothing is there.
    EXPECT_FALSE(AudioClip::load("../product/resources/sounds/tone"));
}

TEST_F(AudioFixture, SceneFilesNameClipsAndMixerGroups) {
    h.loadSceneText("Start", R"({"objects": [{"name": "Speaker", "components": [
        {"type": "AudioSource", "clip": "sounds/tone", "volume": 0.5, "loop": true, "output": "Music"},
        {"type": "AudioSource", "clip": "sounds/click", "playOnStart": true}]}]})");
    h.step();  // sources start in the frame after the build
    // The components come back in the order of the scene text, so index 0 is the tone and index 1
    // the click.
    auto sources = findObjectByName("Speaker")->getComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0]->clip()->name(), "tone");
    EXPECT_EQ(sources[0]->volume(), 0.5f);
    EXPECT_TRUE(sources[0]->loop());
    // Groups are compared by identity: the name in the scene must give the very group that named()
    // returns.
    EXPECT_EQ(sources[0]->outputAudioMixerGroup(), AudioMixerGroup::named("Music"));
    EXPECT_FALSE(sources[0]->isPlaying());
    EXPECT_TRUE(sources[1]->isPlaying());

    // The whole message is pinned here, because it has to lead an author to the file, the object
    // and the numbered component. The checks after it look for a part only, as the decoder's own
    // reason may follow.
    EXPECT_EQ(sceneError(R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", "clip": "sounds/gone"}]}]})"),
              "scenes/Bad.json: object 'S': field 'components[0].AudioSource.clip': no audio resource \"sounds/gone\"");
    EXPECT_NE(sceneError(R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", "clip": "sounds/broken"}]}]})")
                  .find("AudioSource.clip': cannot decode"),
              std::string::npos);
    EXPECT_NE(sceneError(R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", "clip": 3}]}]})")
                  .find("expected an audio resource path"),
              std::string::npos);
}

TEST_F(AudioFixture, SourcesPlayPauseStopSeekAndLoopOnTheGameClock) {
    auto& object = SceneObject::create("Speaker");
    auto& a = object.addComponent<AudioSource>();
    auto& b = object.addComponent<AudioSource>();
    a.setClip(flatClip("a", 1.0));
    b.setClip(flatClip("b", 0.5));
    b.setLoop(true);
    a.play();
    b.play();
    // With the null output, voices move on with the frames, so h.advance() decides exactly how
    // much is played.
    EXPECT_EQ(AudioSystem::get().outputName(), "null");

    h.advance(0.25);
    // The tolerance of 0.02 s is slightly more than one frame at 60 frames a second.
    EXPECT_NEAR(a.time(), 0.25f, 0.02f);
    EXPECT_NEAR(b.time(), 0.25f, 0.02f);

    a.pause();
    EXPECT_FALSE(a.isPlaying());
    h.advance(0.5);
    EXPECT_NEAR(a.time(), 0.25f, 0.02f);  // paused keeps its place
    EXPECT_TRUE(b.isPlaying());           // the other source of the object goes on, looping
    // b has played 0.75 s of a 0.5 s loop, which puts it back at 0.25 s.
    EXPECT_NEAR(b.time(), 0.25f, 0.02f);

    a.play();  // resumes
    a.play();  // and playing again does not rewind
    h.advance(0.5);
    // 0.25 s kept over the pause plus 0.5 s played; had the second play() rewound, this would be
    // 0.5.
    EXPECT_NEAR(a.time(), 0.75f, 0.02f);
    // 0.75 s plus 0.3 s passes the end of the one-second clip.
    h.advance(0.3);
    EXPECT_FALSE(a.isPlaying());  // its natural end rewinds
    EXPECT_EQ(a.time(), 0.0f);

    a.setTime(0.4f);
    EXPECT_NEAR(a.time(), 0.4f, 1e-4f);
    a.setTime(5.0f);  // cut to the length, and a playing source at its end stops
    EXPECT_NEAR(a.time(), 1.0f, 1e-4f);
    a.setTime(-1.0f);
    EXPECT_EQ(a.time(), 0.0f);
    a.setTime(0.5f);
    a.play();
    h.advance(0.2);
    EXPECT_NEAR(a.time(), 0.7f, 0.02f);  // play continues from a time that was set
    // Unlike the earlier jump to the end, the source is playing now, so the next frame finds it
    // finished and stops it.
    a.setTime(1.0f);
    h.step();
    EXPECT_FALSE(a.isPlaying());

    b.stop();
    EXPECT_FALSE(b.isPlaying());
    EXPECT_EQ(b.time(), 0.0f);
    // NaN can't be brought into range by clamping, so it is refused, while an ordinary number such
    // as 3 is cut to 1.
    EXPECT_THROW(a.setVolume(std::nanf("")), std::invalid_argument);
    a.setVolume(3);
    EXPECT_EQ(a.volume(), 1.0f);
}

TEST_F(AudioFixture, DeactivatingDisablingOrDestroyingSilences) {
    auto& parent = SceneObject::create("Parent");
    auto& child = SceneObject::create("Child");
    child.transform().setParent(&parent.transform());
    auto& onChild = child.addComponent<AudioSource>();
    auto& onParent = parent.addComponent<AudioSource>();
    auto& other = SceneObject::create("Other").addComponent<AudioSource>();
    // Two-second clips outlast the few frames run here, so a source that falls silent wasn't
    // simply finished.
    for (AudioSource* s : {&onChild, &onParent, &other}) {
        s->setClip(flatClip("c", 2.0));
        s->play();
    }
    EXPECT_EQ(AudioSystem::get().mixer().playingVoices(), 3u);

    // The child itself stays enabled; it falls silent because its parent is no longer active.
    parent.setActive(false);  // silences the child's source too
    h.step();
    EXPECT_FALSE(onChild.isPlaying());
    EXPECT_FALSE(onParent.isPlaying());
    EXPECT_EQ(AudioSystem::get().mixer().playingVoices(), 1u);
    parent.setActive(true);
    EXPECT_FALSE(onChild.isPlaying());  // stays silent until played again

    other.setEnabled(false);
    h.step();
    EXPECT_FALSE(other.isPlaying());
    other.setEnabled(true);
    other.play();
    // No step follows: the voice must leave the mixer at once, because its source no longer
    // exists.
    destroyImmediate(other.sceneObject());
    EXPECT_EQ(AudioSystem::get().mixer().playingVoices(), 0u);

    parent.setActive(false);
    {
        // The capture covers just this block, so the warning found must come from the refused
        // play().
        ScopedLogCapture cap;
        onParent.play();  // refused on an inactive object
        EXPECT_FALSE(onParent.isPlaying());
        EXPECT_TRUE(cap->contains(LogLevel::Warning, "Cannot play the audio source of 'Parent'"));
    }
}

// Runs the mixer by hand, with no engine or device, so every sample can be worked out beforehand.
TEST(AudioMixing, VolumesAndGroupsScaleTheMixAndVoicesAddUp) {
    AudioMixer mixer;
    auto group = std::make_shared<AudioMixerGroup>("Bus");
    group->setVolume(0.5f);
    auto a = std::make_shared<AudioVoice>();
    a->clip = flatClip("a", 0.001, 0.4f);  // 44 frames
    a->volume = 0.5f;
    a->group = group;
    auto b = std::make_shared<AudioVoice>();
    b->clip = flatClip("b", 0.01, 0.2f);
    {
        // startLocked expects the caller to hold the mixer's mutex. Starting both voices under one
        // lock also means that no mix can begin between them.
        std::lock_guard lock(mixer.mutex());
        mixer.startLocked(a);
        mixer.startLocked(b);
    }
    std::vector<float> out(2 * 64, 0.0f);
    mixer.mix(out.data(), 64);
    // a gives 0.4 × 0.5 × 0.5 = 0.1 after its own volume and its group's, b gives 0.2 at full
    // volume, and the sum is 0.3.
    EXPECT_FLOAT_EQ(out[0], 0.4f * 0.5f * 0.5f + 0.2f);
    // Samples are interleaved in pairs, so index 2 * 50 is the first channel of frame 50.
    EXPECT_FLOAT_EQ(out[2 * 50], 0.2f);  // a has ended after its 44 frames
    EXPECT_FALSE(a->playing);
    // Positions count frames, not samples. A voice that ends by itself goes back to 0, while b
    // stands at the 64 frames just mixed.
    EXPECT_EQ(a->position, 0.0);
    EXPECT_TRUE(b->playing);
    EXPECT_EQ(b->position, 64.0);

    // A looping voice wraps within one buffer.
    a->loop = true;
    {
        std::lock_guard lock(mixer.mutex());
        mixer.startLocked(a);
    }
    std::fill(out.begin(), out.end(), 0.0f);
    mixer.mix(out.data(), 64);
    EXPECT_TRUE(a->playing);
    // From 0, the voice plays its 44 frames and starts over, so 20 of the 64 belong to the second
    // round.
    EXPECT_EQ(a->position, 64.0 - 44.0);
    EXPECT_THROW(group->setVolume(std::nanf("")), std::invalid_argument);
}

TEST_F(AudioFixture, TheSdlMixerOutputPullsSoundOnItsOwnThread) {
    // A real SDL device without a sound card (CTest sets the same).
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The driver variable has to be set before this call, since SDL reads it when the device
    // opens.
    auto& system = AudioSystem::install(h.engine(), AudioSystem::Output::SdlMixer);
    ASSERT_EQ(system.outputName(), "SDL_mixer");
    auto& source = SceneObject::create("Speaker").addComponent<AudioSource>();
    source.setClip(AudioClip::load("sounds/tone"));
    source.play();
    // The device runs in real time on its own thread, so the test can only wait; the limit keeps a
    // device that never pulls sound from hanging it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (source.time() < 0.05f && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(source.time(), 0.05f);  // no frame has run: the device moved it
    // An engine that already has an installed output refuses another one.
    EXPECT_THROW(AudioSystem::install(h.engine(), AudioSystem::Output::Null), std::logic_error);
}

TEST_F(AudioFixture, ASoundDeviceThatDoesNotOpenIsSaidOnceAndItsSoundsStillEnd) {
    // The device opens beside the frames; one that cannot is reported in a frame after, and the
    // output then moves voices on with the frames, as the null output does.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto& system = AudioSystem::install(h.engine(), AudioSystem::Output::SdlMixer);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Opening fails beside the frames, so the change to "null" is waited for in real time and no
    // frame is run yet.
    while (system.outputName() != "null" && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Put back only after the attempt is over: earlier, the opening device might still read it and
    // succeed. Later tests in the same process then find a usable driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(system.outputName(), "null");
    auto& source = SceneObject::create("Speaker").addComponent<AudioSource>();
    source.setClip(AudioClip::load("sounds/tone"));
    source.play();
    // Sixty frames are one second, twice the length of the clip. They also give the failed opening
    // the frame in which it is reported, which the count below needs.
    for (int i = 0; i < 60 && source.isPlaying(); ++i) h.step();
    EXPECT_FALSE(source.isPlaying()) << "the half-second clip did not end in a second of frames";
    EXPECT_EQ(h.log().count(LogLevel::Warning, "sound is not played"), 1u);
}

TEST(AudioDecoding, AWavClipIsDecodedBySdlItselfToTheSamplesSdlMixerMakesOfIt) {
    // The WAV clips are decoded without SDL_mixer (the start of the program does not load it);
    // what they sound like must not change for that: the same samples, bit for bit, as the chunk
    // SDL_mixer makes of the same bytes on a device in the module's format.
    auto& device = audio_detail::SdlMixerDevice::instance();
    device.prepareDecoding();
    const auto& mixer = audio_detail::MixerLibrary::get();
    // SDL_mixer converts a WAV to the format of the open device while loading it, so the device
    // must be open before the first chunk. The final 0 allows no change to the requested format,
    // so both sides produce the same layout.
    ASSERT_EQ(mixer.open_audio_device(kAudioSampleRate, AUDIO_F32SYS, kAudioChannels, 1024, nullptr, 0), 0)
        << SDL_GetError();
    struct Case {
        int rate, channels;
        double seconds;
    };
    // Resampled up, down and not at all; mono and stereo; an odd length.
    for (const Case& c : {Case{22050, 1, 0.5}, Case{11025, 2, 0.25}, Case{48000, 1, 0.3}, Case{kAudioSampleRate, 2, 0.2},
                          Case{kAudioSampleRate, 1, 0.0123}, Case{8000, 2, 0.01}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
        const auto bytes = wavBytes(c.rate, c.channels, c.seconds);
        const std::vector<float> ours = device.decode(bytes);
        // The memory stream reads straight from bytes without copying, so bytes must outlive the
        // load; the final 1 has the loader close the stream.
        Mix_Chunk* chunk = mixer.load_wav_rw(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        ASSERT_NE(chunk, nullptr) << SDL_GetError();
        // alen counts bytes, hence the division to get the number of samples.
        std::vector<float> theirs(chunk->alen / sizeof(float));
        std::memcpy(theirs.data(), chunk->abuf, theirs.size() * sizeof(float));
        // Freed before the checks, so a failing assertion can't leak the chunk, and before the
        // device is closed after the loop.
        mixer.free_chunk(chunk);
        // Two empty results would compare equal, so emptiness is ruled out first.
        ASSERT_FALSE(ours.empty());
        EXPECT_EQ(ours, theirs);
    }
    mixer.close_audio();
    // Bytes that only look like a WAV file are refused with SDL's reason.
    const std::vector<std::uint8_t> truncated = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
    // The RIFF size of 4 fits the "WAVE" tag exactly, so the header is consistent, but no format
    // or data chunk follows.
    EXPECT_THROW(device.decode(truncated), std::runtime_error);
}
