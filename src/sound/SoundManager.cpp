#include "sound/SoundManager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "sound/AudibleSound.h"
#include "sound/SoundClip.h"
#include "sound/SoundLayer.h"

namespace VetraUtils::Sound {

using platform::Log;

platform::Event<SoundManager&> SoundManager::OnSoundManagerCreated;

namespace {

std::shared_ptr<SoundManager>& instance() {
    static std::shared_ptr<SoundManager> current;
    return current;
}

std::shared_ptr<platform::AudioMixerGroup>& mixerGroup() {
    static std::shared_ptr<platform::AudioMixerGroup> group;
    return group;
}

// Every engine starts without a manager, a mixer group or subscribers.
const bool resetRegistered = (platform::registerStaticReset([] {
                                  instance().reset();
                                  mixerGroup().reset();
                                  SoundManager::OnSoundManagerCreated.removeAll();
                              }),
                              true);

}  // namespace

SoundManager::SoundManager() {
    (void)resetRegistered;
    addLayer(BACKGROUND);
    addLayer(VOICE);
    defaultLayer = addLayer(SFX);
}

SoundManager::~SoundManager() = default;

std::shared_ptr<SoundManager> SoundManager::getInstance() {
    bool made = false;
    if (!instance()) {
        instance() = std::shared_ptr<SoundManager>(new SoundManager());
        made = true;
    }
    auto manager = instance();
    if (!manager->defaultObject) manager->defaultObject = &platform::SceneObject::create("DEFAULT_SOUND_PLAYER");
    if (made) OnSoundManagerCreated.raise(*manager);
    return manager;
}

void SoundManager::reset() { instance().reset(); }

void SoundManager::setMixer(std::shared_ptr<platform::AudioMixerGroup> mixer) { mixerGroup() = std::move(mixer); }

std::shared_ptr<SoundManager> SoundManager::current() { return instance(); }

const std::shared_ptr<platform::AudioMixerGroup>& SoundManager::mixer() { return mixerGroup(); }

// --- layers --------------------------------------------------------------------------------------

std::shared_ptr<SoundLayer> SoundManager::addLayer(const std::string& name) {
    return addLayer(std::make_shared<SoundLayer>(name));
}

std::shared_ptr<SoundLayer> SoundManager::addLayer(std::shared_ptr<SoundLayer> layer) {
    if (!layer) throw std::invalid_argument("A layer must be given.");
    if (getLayerByName(layer->Name()))
        throw std::invalid_argument("Layer names should be unique, layer with name " + layer->Name() +
                                    " already exists.");
    layers.push_back(layer);
    return layer;
}

std::shared_ptr<SoundLayer> SoundManager::getLayerByName(const std::string& name) const {
    for (auto& l : layers)
        if (l->Name() == name) return l;
    return nullptr;
}

// --- clip definitions ----------------------------------------------------------------------------

std::shared_ptr<SoundClip> SoundManager::addSound(AudioClipPtr clip) { return addSound(std::move(clip), defaultLayer); }

std::shared_ptr<SoundClip> SoundManager::addSound(AudioClipPtr clip, const std::string& layer) {
    auto found = getLayerByName(layer);
    if (!found) {
        Log::warning("Cannot add " + (clip ? clip->name() : std::string()) + ", there is no layer named " + layer +
                     ".");
        return nullptr;
    }
    return addSound(std::move(clip), found);
}

std::shared_ptr<SoundClip> SoundManager::addSound(AudioClipPtr clip, const std::shared_ptr<SoundLayer>& layer) {
    if (!layer) {
        Log::warning("Cannot add " + (clip ? clip->name() : std::string()) + ", no layer is given.");
        return nullptr;
    }
    auto sound = std::make_shared<SoundClip>(std::move(clip));
    layer->addSound(sound);
    return sound;
}

std::vector<std::shared_ptr<SoundClip>> SoundManager::addSounds(const std::vector<AudioClipPtr>& clips,
                                                                const std::string& layer) {
    auto found = getLayerByName(layer);
    if (!found) {
        Log::warning("Cannot add " + std::to_string(clips.size()) + " sounds, there is no layer named " + layer + ".");
        return {};
    }
    return addSounds(clips, found);
}

std::vector<std::shared_ptr<SoundClip>> SoundManager::addSounds(const std::vector<AudioClipPtr>& clips,
                                                                const std::shared_ptr<SoundLayer>& layer) {
    std::vector<std::shared_ptr<SoundClip>> out;
    for (auto& clip : clips)
        if (auto sound = addSound(clip, layer)) out.push_back(std::move(sound));
    return out;
}

std::vector<std::shared_ptr<SoundClip>> SoundManager::addSounds(const std::vector<AudioClipPtr>& clips) {
    return addSounds(clips, defaultLayer);
}

// --- playing -------------------------------------------------------------------------------------

std::shared_ptr<AudibleSound> SoundManager::Play(const std::shared_ptr<SoundClip>& sound,
                                                 platform::SceneObject* playOn, bool tryToReUse) {
    bool objectAlive = playOn && playOn->alive();
    if (!sound || !objectAlive) {
        Log::warning("Invalid parameters:" + (sound ? sound->toString() : std::string()) + "," +
                     (objectAlive ? playOn->toString() : std::string()));
        return nullptr;
    }
    if (static_cast<std::int64_t>(persistentAudibleList.size()) >= MaxAudioSourceThershold) CleanUp();

    const auto& layer = sound->ParentLayer();
    if (!layer) {
        Log::warning("Cannot play " + sound->Name() + " because it's not on a layer!");
        return nullptr;
    }
    if (!layer->isActive()) {
        Log::warning("Cannot play " + sound->Name() +
                     " because its layer is not managed by SoundManager, returning null.");
        return nullptr;
    }

    std::shared_ptr<AudibleSound> audible;
    if (tryToReUse) {
        for (auto it = persistentAudibleList.rbegin(); it != persistentAudibleList.rend(); ++it) {
            if ((*it)->Sound() == sound && !(*it)->isPlaying()) {
                audible = *it;
                break;
            }
        }
    }
    if (audible) audible->Play();
    else audible = AudibleSound::create(sound, playOn);

    addPlaying(audible);
    if (std::find(persistentAudibleList.begin(), persistentAudibleList.end(), audible) == persistentAudibleList.end())
        persistentAudibleList.push_back(audible);
    return audible;
}

std::shared_ptr<AudibleSound> SoundManager::Play(const std::shared_ptr<SoundClip>& sound) {
    return Play(sound, DefaultObject(), false);
}

platform::Routine SoundManager::delayedPlay(std::shared_ptr<SoundManager> self, std::shared_ptr<SoundClip> sound,
                                            platform::Ref<platform::SceneObject> playOn, float delayInSeconds) {
    co_yield platform::waitSeconds(delayInSeconds);
    self->Play(sound, playOn.get(), false);
}

platform::Routine SoundManager::PlayWithDelay(const std::shared_ptr<SoundClip>& sound, platform::SceneObject* playOn,
                                              float delayInSeconds) {
    return delayedPlay(shared_from_this(), sound, platform::Ref<platform::SceneObject>(playOn), delayInSeconds);
}

platform::Routine SoundManager::PlayWithDelay(const std::shared_ptr<SoundClip>& sound, float delayInSeconds) {
    return PlayWithDelay(sound, DefaultObject(), delayInSeconds);
}

void SoundManager::addPlaying(const std::shared_ptr<AudibleSound>& sound) {
    if (std::find(currentlyPlayingSounds.begin(), currentlyPlayingSounds.end(), sound) == currentlyPlayingSounds.end())
        currentlyPlayingSounds.push_back(sound);
}

void SoundManager::removePlaying(const AudibleSound* sound) {
    std::erase_if(currentlyPlayingSounds, [sound](auto& s) { return s.get() == sound; });
}

// --- queries and control -------------------------------------------------------------------------

std::vector<std::shared_ptr<AudibleSound>> SoundManager::getAudibleSoundByName(const std::string& name) const {
    std::vector<std::shared_ptr<AudibleSound>> out;
    for (auto& s : currentlyPlayingSounds)
        if (s->Name() == name) out.push_back(s);
    return out;
}

std::vector<std::shared_ptr<AudibleSound>> SoundManager::getAudibleSoundsByLayer(
    const std::shared_ptr<SoundLayer>& layer) const {
    if (!layer) return {};
    return getAudibleSoundsByLayer(layer->Name());
}

std::vector<std::shared_ptr<AudibleSound>> SoundManager::getAudibleSoundsByLayer(const std::string& layerName) const {
    std::vector<std::shared_ptr<AudibleSound>> out;
    for (auto& s : currentlyPlayingSounds)
        if (s->Sound() && s->Sound()->ParentLayer() && s->Sound()->ParentLayer()->Name() == layerName) out.push_back(s);
    return out;
}

void SoundManager::StopAll() {
    auto snapshot = currentlyPlayingSounds;
    for (auto& s : snapshot) s->Stop();
}

bool SoundManager::IsPlaying(const std::shared_ptr<SoundClip>& soundClip) const {
    auto snapshot = currentlyPlayingSounds;
    for (auto& s : snapshot)
        if (s->Sound() == soundClip && s->isPlaying()) return true;
    return false;
}

void SoundManager::CleanUp() {
    auto snapshot = persistentAudibleList;
    for (auto& s : snapshot) {
        if (s->isPlaying()) continue;
        s->CleanUp();
        std::erase(persistentAudibleList, s);
    }
}

}  // namespace VetraUtils::Sound
