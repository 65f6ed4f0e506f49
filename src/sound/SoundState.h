#pragma once
// What an engine keeps of the sound system, in its context: the current manager, the mixer group
// new audio sources play through, the subscribers of OnSoundManagerCreated and the serial of the
// last manager made. Every engine starts without a manager, a mixer group or subscribers.
//
//   SoundState::current().reset();                 // a game's fresh start
//   auto manager = SoundManager::getInstance();   // a new manager, the created event raised

#include <cstdint>
#include <memory>

#include "platform/core/Event.h"

namespace platform {
class AudioMixerGroup;
}

namespace VetraUtils::Sound {

class SoundManager;

class SoundState {
public:
    // The current engine's state, made on first use. std::logic_error without an engine.
    static SoundState& current();
    // The current engine's state when it has one, without making it; null without an engine.
    static SoundState* find();

    // Forgets the current manager; nothing is stopped or destroyed. The next
    // SoundManager::getInstance makes a fresh one; clip definitions made for this one are no
    // longer played.
    void reset() { manager.reset(); }

    std::shared_ptr<SoundManager> manager;
    std::shared_ptr<platform::AudioMixerGroup> mixer;
    platform::Event<SoundManager&> created;
    std::uint64_t serial = 0;
};

}  // namespace VetraUtils::Sound
