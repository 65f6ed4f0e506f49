#include "platform/core/ModuleStates.h"

namespace platform::detail {

void makeModuleStates(EngineContext& context) {
    makeDeviceState(context);
    makeScreenState(context);
    makeQualityState(context);
    makeFontState(context);
    makeServicesState(context);
    makeTypeRegistry(context);
    makeShaderState(context);
    makeSpriteCache(context);
    makeAudioClipCache(context);
}

}  // namespace platform::detail
