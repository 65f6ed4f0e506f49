/*
 * Both lookups use the engine's context; find first checks that an engine exists before asking for
 * one.
 */
#include "sound/SoundState.h"

#include "platform/core/Engine.h"

namespace VetraUtils::Sound {

SoundState& SoundState::current() { return platform::Engine::current().context().get<SoundState>(); }

SoundState* SoundState::find() {
    return platform::Engine::exists() ? platform::Engine::current().context().find<SoundState>() : nullptr;
}

}  // namespace VetraUtils::Sound
