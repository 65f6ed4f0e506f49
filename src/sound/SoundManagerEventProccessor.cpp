/*
 * Ties the sound manager's lifetime to this component by resetting it on destruction.
 */
#include "sound/SoundManagerEventProccessor.h"

#include "sound/SoundManager.h"

namespace VetraUtils::Sound {

void SoundManagerEventProccessor::onDestroy() { SoundManager::reset(); }

}  // namespace VetraUtils::Sound
