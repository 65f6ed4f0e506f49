/*
 * Loads one scene with a delayed, a looping and a wrongly layered SceneSound, and follows each
 * from the first frame until the delay has passed.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "support/Harness.h"
#include "sound/AudibleSound.h"
#include "sound/SceneSound.h"
#include "sound/SoundManager.h"

using namespace VetraUtils::Sound;
using platform::LogLevel;

TEST(SceneSounds, AuthoredClipsPlayOnTheirLayerAfterTheirDelay) {
    platform::testing::Harness h({.product = "content/demo"});
    h.loadSceneText("Start", R"({"objects": [
        {"name": "Voice", "components": [{"type": "SceneSound", "clip": "sounds/welcome", "layer": "VOICE",
                                          "delay": 0.5}]},
        {"name": "Loop", "components": [{"type": "SceneSound", "clip": "sounds/click", "loop": true}]},
        {"name": "Lost", "components": [{"type": "SceneSound", "clip": "sounds/click", "layer": "MUSIC"}]}]})");
    h.step();
    auto* voice = platform::findObjectByName("Voice")->getComponent<SceneSound>();
    auto* loop = platform::findObjectByName("Loop")->getComponent<SceneSound>();
    // One frame is far less than the 0.5 s delay, so Voice has no sound yet, while Loop, without a
    // delay, already has one.
    EXPECT_FALSE(voice->sound());
    ASSERT_TRUE(loop->sound());
    EXPECT_TRUE(loop->sound()->loop());
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "Cannot add click, there is no layer named MUSIC."));
    // No layer is called MUSIC, so the clip gets no definition and this component stays without a
    // sound.
    EXPECT_FALSE(platform::findObjectByName("Lost")->getComponent<SceneSound>()->sound());

    h.advance(0.6);
    ASSERT_TRUE(voice->sound());
    EXPECT_TRUE(voice->sound()->isPlaying());
    // The sound plays on the component's own object, not on the manager's default one.
    EXPECT_EQ(voice->sound()->target(), &voice->sceneObject());
    auto m = SoundManager::getInstance();
    EXPECT_EQ(m->getAudibleSoundsByLayer(SoundManager::VOICE).size(), 1u);
    EXPECT_TRUE(loop->sound()->isPlaying());  // far past its 0.12 s
}
