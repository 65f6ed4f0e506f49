#include "platform/device/Screen.h"

#include <mutex>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

namespace platform {
namespace {

std::mutex mutex;
std::optional<Resolution> reported;
bool isFullScreen = true;

const bool registered = (registerStaticReset([] { Screen::reset(); }), true);

Resolution virtualScreen() {
    Resolution r{1920, 1080, 0};
    if (Engine::exists()) {
        if (const auto& product = Engine::current().scenes().product()) {
            const auto& settings = product->settings();
            auto it = settings.find("referenceResolution");
            if (it != settings.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number_integer() &&
                (*it)[1].is_number_integer() && (*it)[0].get<int>() > 0 && (*it)[1].get<int>() > 0)
                r = Resolution{(*it)[0].get<int>(), (*it)[1].get<int>(), 0};
        }
    }
    return r;
}

}  // namespace

Resolution Screen::currentResolution() {
    (void)registered;
    {
        std::lock_guard lock(mutex);
        if (reported) return *reported;
    }
    return virtualScreen();
}

bool Screen::fullScreen() {
    std::lock_guard lock(mutex);
    return isFullScreen;
}

void Screen::setResolution(int width, int height, bool fullScreen) {
    std::lock_guard lock(mutex);
    reported = Resolution{width, height, 0};
    isFullScreen = fullScreen;
}

void Screen::reportCurrentResolution(Resolution resolution) {
    std::lock_guard lock(mutex);
    reported = resolution;
}

void Screen::reset() {
    std::lock_guard lock(mutex);
    reported.reset();
    isFullScreen = true;
}

}  // namespace platform
