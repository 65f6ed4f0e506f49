#pragma once
// The state of the engine's modules, made by the engine at its construction, in the order of
// makeModuleStates, and destroyed with it after every object, in the reverse order
// (engine-internal).

namespace platform {
class EngineContext;
}

namespace platform::detail {

// Makes every module's state below, in this order.
void makeModuleStates(EngineContext& context);

void makeLogState(EngineContext& context);       // core/Log.cpp
void makeRandomState(EngineContext& context);    // core/Random.cpp
void makeFolderState(EngineContext& context);    // storage/Folders.cpp
void makeDeviceState(EngineContext& context);    // device/Device.cpp
void makeScreenState(EngineContext& context);    // device/Screen.cpp
void makeQualityState(EngineContext& context);   // device/QualitySettings.cpp
void makeFontState(EngineContext& context);      // text/Font.cpp
void makeServicesState(EngineContext& context);  // services/ServicesLayer.cpp
void makeTypeRegistry(EngineContext& context);   // scene/TypeRegistry.cpp
void makeShaderState(EngineContext& context);    // render/Shader.cpp
void makeSpriteCache(EngineContext& context);    // render/Sprite.cpp
void makeAudioClipCache(EngineContext& context); // audio/AudioClip.cpp

}  // namespace platform::detail
