#pragma once
// The frame's scene-switch phase, served by the scene manager (platform/scene/SceneManager.h)
// when the program links it. The core does not name the scene module: the scene module
// registers its maker at static initialisation, and the engine makes one at its construction.

#include <memory>

namespace platform {

class Engine;

class SceneSwitch {
public:
    virtual ~SceneSwitch() = default;
    // Reads and builds the scenes asked for since the last call.
    virtual void applyPending() = 0;
};

namespace detail {

using MakeSceneSwitch = std::unique_ptr<SceneSwitch> (*)(Engine& engine);

// Registers the maker (at static initialisation).
struct SceneSwitchMaker {
    explicit SceneSwitchMaker(MakeSceneSwitch make);
};

// The registered maker's scene switch for an engine, or null when the program has none.
std::unique_ptr<SceneSwitch> makeSceneSwitch(Engine& engine);

}  // namespace detail

}  // namespace platform
