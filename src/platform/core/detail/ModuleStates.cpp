/*
 * Fills the engine's context with each module's state, one maker after another, so a later maker
 * runs with the earlier states already in place.
 */
#include "platform/core/detail/ModuleStates.h"

namespace platform::detail {

void makeModuleStates(EngineContext& context) {
    makeLogState(context);
    makeRandomState(context);
    makeFolderState(context);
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
