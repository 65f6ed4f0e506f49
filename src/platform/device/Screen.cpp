/*
 * Holds the running engine's screen size and full-screen flag and hands mode changes to the
 * attached display. With a host, setResolution only asks, and the host answers through reportSize;
 * without one, setResolution calls reportSize itself. Either way reportSize is where the size is
 * stored and resized is raised.
 */
#include "platform/device/Screen.h"

#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/ModuleStates.h"

namespace platform {

namespace {
struct ScreenState {
    int width = 1920;
    int height = 1080;
    bool fullScreen = false;
    Screen::Host* host = nullptr;
    Event<int, int> resized;
};
ScreenState& state() { return currentContext().get<ScreenState>(); }
}  // namespace

void detail::makeScreenState(EngineContext& context) { context.emplace<ScreenState>(); }
const detail::ModuleStateMaker screenState(detail::StateRank::Screen, detail::makeScreenState);

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
bool Screen::fullScreen() { return state().fullScreen; }

Resolution Screen::currentResolution() {
    return {state().width, state().height, state().host ? state().host->refreshRate() : 0};
}

std::vector<Resolution> Screen::resolutions() {
    std::vector<Resolution> modes;
    if (state().host) modes = state().host->modes();
    // Also covers a host that returns no modes, so the list has at least one entry.
    if (modes.empty()) modes.push_back(currentResolution());
    return modes;
}

void Screen::setResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("A resolution of " + std::to_string(width) + "x" + std::to_string(height) +
                                    " is not possible.");
    // Set before the size goes out, so a resized handler reading fullScreen() sees the new mode.
    state().fullScreen = fullScreen;
    if (state().host) state().host->applyResolution(width, height, fullScreen);
    else reportSize(width, height);
}

void Screen::setFullScreen(bool on) { setResolution(state().width, state().height, on); }

Event<int, int>& Screen::resized() { return state().resized; }

void Screen::attach(Host* host, int width, int height) {
    state().host = host;
    reportSize(width, height);
}

void Screen::detach(Host* host) {
    // A display already replaced by a later attach must not remove its successor.
    if (state().host == host) state().host = nullptr;
}

void Screen::reportSize(int width, int height) {
    // Repeats stop here: a first report of 1920 x 1080 matches the defaults and raises nothing.
    if (width == state().width && height == state().height) return;
    state().width = width;
    state().height = height;
    state().resized.raise(width, height);
}

}  // namespace platform
