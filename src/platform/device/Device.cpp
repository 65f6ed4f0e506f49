/*
 * Keeps the sleep flag, the cursor reset count and the crash metadata in the current engine's
 * context. Sleep and cursor requests also go to SDL, but only while its video subsystem is
 * running.
 */
#include "platform/device/Device.h"

#include <SDL.h>

#include <map>

#include "platform/core/Engine.h"
#include "platform/core/ModuleStates.h"

namespace platform {

namespace {
struct DeviceState {
    bool neverSleep = false;
    int cursorResets = 0;
    std::map<std::string, std::string> crash;
};
DeviceState& state() { return currentContext().get<DeviceState>(); }
}  // namespace

void detail::makeDeviceState(EngineContext& context) { context.emplace<DeviceState>(); }
const detail::ModuleStateMaker deviceState(detail::StateRank::Device, detail::makeDeviceState);

void Device::setNeverSleep() {
    state().neverSleep = true;
    // Without SDL video only the flag is recorded, so neverSleep() still answers true.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_DisableScreenSaver();
}

bool Device::neverSleep() { return state().neverSleep; }

void Device::resetCursor() {
    // Counts the request even when no cursor can be set.
    ++state().cursorResets;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        if (SDL_Cursor* cursor = SDL_GetDefaultCursor()) SDL_SetCursor(cursor);
}

int Device::cursorResets() { return state().cursorResets; }

void Device::setCrashMetadata(const std::string& key, const std::string& value) { state().crash[key] = value; }

std::string Device::crashMetadata(const std::string& key) {
    // Looked up with find, since operator[] would add an empty entry for an unknown key.
    auto it = state().crash.find(key);
    return it == state().crash.end() ? std::string() : it->second;
}

}  // namespace platform
