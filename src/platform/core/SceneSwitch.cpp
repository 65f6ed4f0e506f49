#include "platform/core/SceneSwitch.h"

namespace platform::detail {

namespace {
// Set at static initialisation, read only afterwards.
MakeSceneSwitch& maker() {
    static MakeSceneSwitch make = nullptr;
    return make;
}
}  // namespace

SceneSwitchMaker::SceneSwitchMaker(MakeSceneSwitch make) { maker() = make; }

std::unique_ptr<SceneSwitch> makeSceneSwitch(Engine& engine) {
    return maker() ? maker()(engine) : nullptr;
}

}  // namespace platform::detail
