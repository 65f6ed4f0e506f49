/*
 * Registers the audio clip with the sound manager, plays it on demand and turns the sound's
 * completion into the action's. Init must run before DoAction, which plays only the clip
 * definition Init made.
 */
#include "comicbook/actions/SoundAction.h"

#include <algorithm>

#include "platform/core/Ref.h"
#include "sound/AudibleSound.h"
#include "sound/SoundClip.h"
#include "sound/SoundLayer.h"
#include "sound/SoundManager.h"

namespace ComicBook::Actions {

using VetraUtils::Sound::AudibleSound;
using VetraUtils::Sound::SoundManager;

void SoundAction::Init() {
    if (!audioClip) return;
    auto manager = SoundManager::getInstance();
    // The enum's registered name doubles as the layer name, so the two must match: VOICE looks up
    // "VOICE".
    const std::string name(platform::enumName(layer));
    clip = manager->addSound(audioClip, manager->getLayerByName(name));
}

float SoundAction::DoAction() {
    if (!clip) return 0;
    // An authored volume of 1.5 plays as 1, and -0.2 as 0.
    clip->setRelativeVolume(std::clamp(volume, 0.0f, 1.0f));
    aSound = clip->Play();
    if (!aSound) return 0;
    aSound->setLoop(loop);
    if (!loop) {
        platform::Ref<SoundAction> self(this);
        aSound->SoundComplete.add([self](const std::shared_ptr<AudibleSound>&) {
            if (self) self->DispatchComplete();
        });
    }
    // The sound's length is not reported here; the end is signalled only by SoundComplete.
    return 0;
}

std::string SoundAction::SanityCheck() {
    if (loop && WaitToFinishBeforeNextAction) return kLoopingWaits;
    if (!audioClip) return kNoClip;
    return std::string(SANE);
}

void SoundAction::ForceFinish() {
    if (aSound) aSound->Stop();
}

}  // namespace ComicBook::Actions
