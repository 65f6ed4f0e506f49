#pragma once
// The state of the engine's modules, made by the engine at its construction in the order of
// their ranks, and destroyed with it after every object, in the reverse order.
//
// The core does not name the modules above it: each module registers the maker of its state
// beside it, at namespace scope of the file that defines the state,
//
//   const detail::ModuleStateMaker shaderState(detail::StateRank::Shader, detail::makeShaderState);
//
// so a program that does not link a module makes none of its state.

namespace platform {
class EngineContext;
}

namespace platform::detail {

// The order in which the modules' states are made.
enum class StateRank { Log, Random, Folders, Device, Screen, Quality, Font, Services, TypeRegistry, Shader, SpriteCache, AudioClipCache };

using MakeState = void (*)(EngineContext& context);

// Registers a maker (at static initialisation; the makers are fixed before main).
struct ModuleStateMaker {
    ModuleStateMaker(StateRank rank, MakeState make);
};

// Makes every registered module's state, in the order of the ranks.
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
