/*
 * Forgets the current sound manager, without making a sound state during teardown.
 */
#include "sound/SoundManagerEventProccessor.h"

#include "sound/SoundState.h"

namespace VetraUtils::Sound {

void SoundManagerEventProccessor::onDestroy() {
    if (SoundState* state = SoundState::find()) state->reset();
}

}  // namespace VetraUtils::Sound
