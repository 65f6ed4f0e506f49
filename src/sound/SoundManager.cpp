/*
 * Plays clip definitions and keeps account of the resulting sounds. Play checks the object and the
 * layer, replays an idle sound or creates one, and enters it in the playing and reusable lists. A
 * sound carries its slot in either list and the serial of the manager that lists it, so joining
 * and leaving need no search; leaving makes a null hole that is closed up later. Sounds noted as
 * idle are released by Play at its threshold, while CleanUp walks the whole reusable list. The
 * current manager, the mixer group and the creation event live in the engine's SoundState.
 */
#include "sound/SoundManager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Time.h"
#include "sound/AudibleSound.h"
#include "sound/SoundClip.h"
#include "sound/SoundLayer.h"
#include "sound/SoundPlaylist.h"
#include "sound/SoundState.h"

namespace VetraUtils::Sound {

using platform::Log;

SoundManagerCreatedEvent SoundManager::OnSoundManagerCreated;

namespace {

SoundState& state() { return SoundState::current(); }
std::shared_ptr<SoundManager>& instance() { return state().manager; }
std::shared_ptr<platform::AudioMixerGroup>& mixerGroup() { return state().mixer; }

}  // namespace

SoundManagerCreatedEvent::Event& SoundManagerCreatedEvent::event() { return state().created; }

SoundManagerCreatedEvent::Event* SoundManagerCreatedEvent::existing() {
    SoundState* s = SoundState::find();
    return s ? &s->created : nullptr;
}

namespace {
// The count goes up before it is returned, so 0 stays free to mean "not listed" in a sound's
// playingIn and reusableIn.
std::uint64_t nextSerial() { return ++state().serial; }
}  // namespace

SoundManager::SoundManager() : serial(nextSerial()) {
    // These three names are taken from the start: adding another layer called "VOICE", for
    // example, throws.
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
    // This copy keeps the manager alive through the call, even if a handler of the event below
    // makes the state forget it.
    auto manager = instance();
    if (!manager->defaultObject) manager->defaultObject = &platform::SceneObject::create("DEFAULT_SOUND_PLAYER");
    // Raised only once the manager is stored and has its default object, so a handler that calls
    // getInstance gets this same manager and does not make a second one.
    if (made) OnSoundManagerCreated.raise(*manager);
    return manager;
}

void SoundManager::setMixer(std::shared_ptr<platform::AudioMixerGroup> mixer) { mixerGroup() = std::move(mixer); }

const std::shared_ptr<SoundManager>& SoundManager::current() {
    // The function returns a reference, so the empty case needs an object that outlives the call.
    // In the other case the reference is to the state's own pointer and shows a later manager once
    // that is replaced; copy it to hold on to one manager.
    static const std::shared_ptr<SoundManager> none;
    return platform::Engine::exists() ? instance() : none;
}

SoundManager* SoundManager::currentIf(std::uint64_t serial) {
    // Found, never made: a sound may go while the engine's state is being taken down.
    SoundState* s = SoundState::find();
    SoundManager* m = s ? s->manager.get() : nullptr;
    return m && m->serial == serial ? m : nullptr;
}

bool SoundManager::currentHoldsLayer(const SoundLayer* layer) {
    if (!platform::Engine::exists()) return false;
    const auto& manager = instance();
    if (!manager) return false;
    return std::any_of(manager->layers.begin(), manager->layers.end(), [layer](auto& l) { return l.get() == layer; });
}

const std::shared_ptr<platform::AudioMixerGroup>& SoundManager::mixer() { return mixerGroup(); }

// --- layers --------------------------------------------------------------------------------------

std::shared_ptr<SoundLayer> SoundManager::addLayer(const std::string& name) {
    return addLayer(std::make_shared<SoundLayer>(name));
}

std::shared_ptr<SoundLayer> SoundManager::addLayer(std::shared_ptr<SoundLayer> layer) {
    if (!layer) throw std::invalid_argument("A layer must be given.");
    // Names are compared exactly, so "sfx" can stand beside "SFX", but a second "SFX" is refused.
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
    // The layer stores only a weak reference, so the caller has to hold the returned pointer for
    // the definition to stay listed.
    layer->addSound(sound);
    return sound;
}

std::vector<std::shared_ptr<SoundClip>> SoundManager::addSounds(const std::vector<AudioClipPtr>& clips,
                                                                const std::string& layer) {
    // Looking the layer up once gives a single warning for the whole batch when the name is
    // unknown.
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
    // A missing layer is reported here once per clip, and the result stays empty.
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
    // What CleanUp would release are the idle sounds, and every sound that stops playing says
    // so: only those are looked at.
    if (static_cast<std::int64_t>(reusableCount()) >= MaxAudioSourceThershold) releaseIdle();

    const auto& layer = sound->ParentLayer();
    if (!layer) {
        Log::warning("Cannot play " + sound->Name() + " because it's not on a layer!");
        return nullptr;
    }
    // The layer is checked against the current manager, not this one, so a definition left over
    // from a replaced manager is refused.
    if (!layer->isActive()) {
        Log::warning("Cannot play " + sound->Name() +
                     " because its layer is not managed by SoundManager, returning null.");
        return nullptr;
    }

    std::shared_ptr<AudibleSound> audible;
    if (tryToReUse) {
        const std::uint64_t frame = platform::Time::get().frameCount();
        // One past the first slot to look at; the loop counts down from here, so the idle sound
        // listed last is taken first.
        std::size_t from = persistentAudibleList.size();
        ReuseCursor& c = reuseCursor;
        // Slots from c.next up were already searched for this definition. With idle sounds of it
        // in slots 0 to 4, the first Play takes slot 4 and the second starts at slot 3, as long as
        // the frame and epoch stay the same.
        if (c.valid && c.definition == sound.get() && c.frame == frame && c.epoch == idleEpoch && c.next <= from) from = c.next;
        // Stays 0 when nothing is found, so a repeated search in the same frame and epoch looks at
        // no slot at all.
        std::size_t found = 0;
        for (std::size_t i = from; i-- > 0;) {
            auto& candidate = persistentAudibleList[i];
            if (candidate && candidate->Sound() == sound && !candidate->isPlaying()) {
                audible = candidate;
                found = i;
                break;
            }
        }
        // Stored with the epoch from before the sound is played: if it fails to start, noteIdle
        // raises the epoch and this cursor no longer counts.
        c = {sound.get(), frame, idleEpoch, found, true};
    }
    if (audible) audible->play(audible);
    else audible = AudibleSound::create(sound, playOn);
    // A sound that could not start is idle at once: later searches and releases must see it.
    if (!audible->isPlaying()) noteIdle(*audible);

    addPlaying(audible);
    // A replayed sound is still in the list under this serial; without the check it would get a
    // second slot.
    if (audible->reusableIn != serial) {
        audible->reusableIn = serial;
        audible->reusableSlot = persistentAudibleList.size();
        persistentAudibleList.push_back(audible);
    }
    return audible;
}

std::shared_ptr<AudibleSound> SoundManager::Play(const std::shared_ptr<SoundClip>& sound) {
    return Play(sound, DefaultObject(), false);
}

platform::Routine SoundManager::delayedPlay(std::shared_ptr<SoundManager> self, std::shared_ptr<SoundClip> sound,
                                            platform::Ref<platform::SceneObject> playOn, float delayInSeconds) {
    // The parameters are taken by value because the routine outlives its caller's arguments during
    // this wait.
    co_yield platform::waitSeconds(delayInSeconds);
    // The object is asked for only now, and Play checks it anew, so one destroyed during the wait
    // leads to a warning and no sound.
    self->Play(sound, playOn.get(), false);
}

platform::Routine SoundManager::PlayWithDelay(const std::shared_ptr<SoundClip>& sound, platform::SceneObject* playOn,
                                              float delayInSeconds) {
    return delayedPlay(shared_from_this(), sound, platform::Ref<platform::SceneObject>(playOn), delayInSeconds);
}

platform::Routine SoundManager::PlayWithDelay(const std::shared_ptr<SoundClip>& sound, float delayInSeconds) {
    // The default object is chosen when the routine is made, not when the delay is over.
    return PlayWithDelay(sound, DefaultObject(), delayInSeconds);
}

std::shared_ptr<SoundPlaylist> SoundManager::createPlaylist(std::span<const std::shared_ptr<SoundClip>> sounds) {
    return createPlaylist(sounds, DefaultObject());
}

std::shared_ptr<SoundPlaylist> SoundManager::createPlaylist(std::span<const std::shared_ptr<SoundClip>> sounds,
                                                            platform::SceneObject* playOn) {
    return std::make_shared<SoundPlaylist>(sounds, playOn);
}

void SoundManager::addPlaying(const std::shared_ptr<AudibleSound>& sound) {
    // A sound already in this list keeps its place, so replaying it does not change the order.
    if (!sound || sound->playingIn == serial) return;
    if (sound->playingIn) {
        // Listed by another manager: out of that one's list first (one list at a time).
        if (auto other = sound->manager.lock(); other && other->serial == sound->playingIn) other->removePlaying(sound.get());
    }
    // If the other manager is gone, its list went with it, and the old serial and slot are simply
    // overwritten.
    sound->playingIn = serial;
    sound->playingSlot = currentlyPlayingSounds.size();
    currentlyPlayingSounds.push_back(sound);
}

void SoundManager::removePlaying(AudibleSound* sound) {
    // A matching serial means that the slot is valid, which is why it is used below without a
    // range check; the two fields must be changed together.
    if (!sound || sound->playingIn != serial) return;
    // The list's reference goes last: it may be the sound's last one.
    auto dropped = std::move(currentlyPlayingSounds[sound->playingSlot]);
    sound->playingIn = 0;
    sound->playingSlot = AudibleSound::kNotListed;
    ++playingHoles;
    // With 33 holes, a list of 65 slots is closed up (66 > 65) and one of 66 waits for the next
    // hole. The minimum spares short lists from being closed up again and again.
    if (playingHoles > 32 && playingHoles * 2 > currentlyPlayingSounds.size()) closePlayingHoles();
}

void SoundManager::closePlayingHoles() const {
    if (playingHoles == 0) return;
    std::size_t kept = 0;
    for (auto& s : currentlyPlayingSounds)
        if (s) {
            s->playingSlot = kept;
            // Before the first hole an entry is moved onto itself, which a shared_ptr survives
            // unchanged.
            currentlyPlayingSounds[kept++] = std::move(s);
        }
    currentlyPlayingSounds.resize(kept);
    playingHoles = 0;
}

std::vector<std::shared_ptr<AudibleSound>> SoundManager::getAudibleSounds() const {
    closePlayingHoles();
    return currentlyPlayingSounds;
}

// --- queries and control -------------------------------------------------------------------------

std::vector<std::shared_ptr<AudibleSound>> SoundManager::getAudibleSoundByName(const std::string& name) const {
    // With the holes closed, the entries can be used without a null check.
    closePlayingHoles();
    std::vector<std::shared_ptr<AudibleSound>> out;
    for (auto& s : currentlyPlayingSounds)
        if (s->Name() == name) out.push_back(s);
    return out;
}

std::vector<std::shared_ptr<AudibleSound>> SoundManager::getAudibleSoundsByLayer(
    const std::shared_ptr<SoundLayer>& layer) const {
    if (!layer) return {};
    // The match goes by name, so another layer object of the same name selects the same sounds.
    return getAudibleSoundsByLayer(layer->Name());
}

std::vector<std::shared_ptr<AudibleSound>> SoundManager::getAudibleSoundsByLayer(const std::string& layerName) const {
    closePlayingHoles();
    std::vector<std::shared_ptr<AudibleSound>> out;
    for (auto& s : currentlyPlayingSounds)
        if (s->Sound() && s->Sound()->ParentLayer() && s->Sound()->ParentLayer()->Name() == layerName) out.push_back(s);
    return out;
}

void SoundManager::StopAll() {
    closePlayingHoles();
    // The copy keeps the walk steady and the sounds alive whatever Stop changes in the list.
    // Sounds that join meanwhile are not in it.
    auto snapshot = currentlyPlayingSounds;
    for (auto& s : snapshot) s->Stop();
}

bool SoundManager::IsPlaying(const std::shared_ptr<SoundClip>& soundClip) const {
    // Reading calls no one back, so the list itself is walked, not a copy of it.
    for (auto& s : currentlyPlayingSounds)
        if (s && s->Sound() == soundClip && s->isPlaying()) return true;
    return false;
}

void SoundManager::noteIdle(AudibleSound& sound) {
    // Raised even for a sound already noted: it may have played and gone idle again above the
    // search cursor, which would then pass it over.
    ++idleEpoch;
    if (sound.idleSlot != AudibleSound::kNotListed) return;
    sound.idleSlot = idleNoted.size();
    // This is a bare pointer, so a noted sound must go through forgetIdle before it is destroyed.
    idleNoted.push_back(&sound);
}

void SoundManager::forgetIdle(AudibleSound& sound) {
    const std::size_t slot = sound.idleSlot;
    sound.idleSlot = AudibleSound::kNotListed;
    // The entry is nulled and not erased, because the other sounds' slots and a walk in
    // releaseIdle depend on the positions.
    if (slot < idleNoted.size() && idleNoted[slot] == &sound) idleNoted[slot] = nullptr;
}

void SoundManager::removeReusable(AudibleSound& sound) {
    const std::size_t slot = sound.reusableSlot;
    sound.reusableIn = 0;
    sound.reusableSlot = AudibleSound::kNotListed;
    // While CleanUp has the list moved out, a slot can lie past the end or hold another sound;
    // then only the fields are reset.
    if (slot >= persistentAudibleList.size() || persistentAudibleList[slot].get() != &sound) return;
    ++reusableHoles;
    auto dropped = std::move(persistentAudibleList[slot]);  // its last reference may go here
    // The moved-out reference lasts until the function returns, so the sound can be destroyed only
    // after the slots and the hole count agree again.
    if (reusableHoles > 32 && reusableHoles * 2 > persistentAudibleList.size()) {
        // Closed up in order; the search cursor's places move, so it is not trusted again.
        ++idleEpoch;
        std::size_t kept = 0;
        for (auto& s : persistentAudibleList)
            if (s) {
                s->reusableSlot = kept;
                persistentAudibleList[kept++] = std::move(s);
            }
        persistentAudibleList.resize(kept);
        reusableHoles = 0;
    }
}

void SoundManager::releaseIdle() {
    if (idleNoted.empty()) return;
    ++idleEpoch;
    // By index: a sound noted meanwhile is looked at too, and one that goes meanwhile leaves its
    // entry null (forgetIdle).
    for (std::size_t i = 0; i < idleNoted.size(); ++i) {
        AudibleSound* s = idleNoted[i];
        if (!s) continue;
        // Entry and slot are cleared before the release, so a sound noted again during it gets a
        // new entry at the end, which this loop still reaches.
        idleNoted[i] = nullptr;
        s->idleSlot = AudibleSound::kNotListed;
        // A note is only a hint: the sound may have been played again since, or have left this
        // manager's list.
        if (s->reusableIn != serial || s->isPlaying()) continue;
        s->CleanUp();          // the reusable list still holds it
        removeReusable(*s);    // and may have been its last holder
    }
    // The loop has nulled what it visited, so no sound is left with a slot into the cleared
    // vector.
    idleNoted.clear();
}

void SoundManager::CleanUp() {
    ++idleEpoch;
    // Every idle sound is released below: the noted ones need no second look.
    for (AudibleSound* s : idleNoted)
        if (s) s->idleSlot = AudibleSound::kNotListed;
    idleNoted.clear();
    // One pass that keeps the order: the list is a snapshot's worth of sounds whose releases
    // may run destroy callbacks, so the survivors are gathered apart and put back after.
    // The lists' buffers go round between calls (the walk, the kept sounds, the list itself),
    // so a clean-up allocates nothing once they have grown.
    auto snapshot = std::move(persistentAudibleList);
    persistentAudibleList = std::move(cleanUpSpare_[0]);
    persistentAudibleList.clear();
    reusableHoles = 0;
    auto kept = std::move(cleanUpSpare_[1]);
    kept.clear();
    // Room for every sound of the snapshot, so gathering the survivors does not reallocate.
    kept.reserve(snapshot.size());
    for (auto& s : snapshot) {
        if (!s) continue;
        if (s->isPlaying()) {
            kept.push_back(std::move(s));
            continue;
        }
        // The snapshot still holds the sound, so it outlives its own release even when nobody else
        // refers to it.
        s->CleanUp();
        if (s->reusableIn == serial) {
            // Someone else may keep the sound alive, so it must no longer claim a slot in this
            // list.
            s->reusableIn = 0;
            s->reusableSlot = AudibleSound::kNotListed;
        }
    }
    // Sounds that a release's callbacks played meanwhile joined the (emptied) list: after the kept.
    for (auto& s : persistentAudibleList)
        if (s) kept.push_back(std::move(s));
    persistentAudibleList.clear();
    // The released sounds lose the list's references here, after the survivors have been gathered.
    snapshot.clear();
    // Released sounds and holes have closed up, so the slots are written anew: with A idle and B
    // and C playing in slots 0, 1 and 2, B moves to 0 and C to 1.
    for (std::size_t i = 0; i < kept.size(); ++i) kept[i]->reusableSlot = i;
    cleanUpSpare_[0] = std::move(snapshot);
    cleanUpSpare_[1] = std::move(persistentAudibleList);
    persistentAudibleList = std::move(kept);
}

}  // namespace VetraUtils::Sound
