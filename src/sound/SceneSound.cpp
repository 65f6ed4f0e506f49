/*
 * Plays the authored clip on its own object, at once or through a routine that waits first; both
 * ways end in playNow, which registers the clip and keeps the resulting sound.
 */
#include "sound/SceneSound.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "sound/AudibleSound.h"
#include "sound/SoundManager.h"

namespace VetraUtils::Sound {

void SceneSound::start() {
    if (!clip) {
        platform::Log::warning("SceneSound on '" + sceneObject().name() + "' has no clip.");
        return;
    }
    // A zero or negative delay plays within start itself, without a routine.
    if (delay > 0) startRoutine(playAfter(this, delay));
    else playNow();
}

platform::Routine SceneSound::playAfter(SceneSound* self, float seconds) {
    co_yield platform::waitSeconds(seconds);
    self->playNow();
}

void SceneSound::playNow() {
    auto manager = SoundManager::getInstance();
    auto definition = manager->addSound(clip, layer);
    if (!definition) return;
    sound_ = manager->Play(definition, &sceneObject(), false);
    // Looping is set after Play because setLoop needs the audio source that playing creates.
    if (sound_ && loop) sound_->setLoop(true);
}

}  // namespace VetraUtils::Sound
