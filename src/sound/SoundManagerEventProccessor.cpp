#include "sound/SoundManagerEventProccessor.h"

#include "platform/scene/TypeRegistry.h"
#include "sound/SoundManager.h"

namespace VetraUtils::Sound {

void SoundManagerEventProccessor::onDestroy() { SoundManager::reset(); }

PLATFORM_REGISTER_COMPONENT(SoundManagerEventProccessor)

}  // namespace VetraUtils::Sound
