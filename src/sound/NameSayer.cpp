/*
 * Links pointer events to the sound manager's voice layer. start sets the layer's volume and
 * registers the sayer's own voice, if it has one; mouseEnter looks a clip up by the object's name
 * and keeps the sound, which mouseExit stops.
 */
#include "sound/NameSayer.h"

#include "persistence/SettingsFactory.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "sound/AudibleSound.h"
#include "sound/SoundClip.h"
#include "sound/SoundLayer.h"
#include "sound/SoundManager.h"

using VetraUtils::Sound::SoundManager;

void NameSayer::start() {
    sManager = SoundManager::getInstance();
    auto layer = sManager->getLayerByName(SoundManager::VOICE);
    // This sets the volume of the whole layer, so it also touches the voices of other sayers.
    if (auto* settings = VetraUtils::Data::SettingsFactory::Settings(); settings && layer)
        layer->setVolume(settings->voiceVolume());
    if (!voice || !layer) return;
    if (voice->name() != sceneObject().name())
        platform::Log::warning("NameSayer on '" + sceneObject().name() + "': its voice is named '" + voice->name() +
                               "', so it is never said.");
    // One definition per name, however many sayers share it.
    voiceClip_ = layer->getSoundByName(voice->name());
    if (!voiceClip_) voiceClip_ = sManager->addSound(voice, layer);
}

void NameSayer::mouseEnter(const platform::ui::PointerEventData&) {
    try {
        // The lookup goes by name at each arrival and not through voiceClip_, so a clip registered
        // by another sayer is found too.
        auto layer = sManager ? sManager->getLayerByName(SoundManager::VOICE) : nullptr;
        auto clip = layer ? layer->getSoundByName(sceneObject().name()) : nullptr;
        playingSound = sManager ? sManager->Play(clip) : nullptr;
    } catch (const std::exception&) {
        // Nothing is said; the sound manager has logged why.
    }
}

void NameSayer::mouseExit(const platform::ui::PointerEventData&) {
    if (!playingSound) return;
    playingSound->Stop();
    playingSound.reset();
}
