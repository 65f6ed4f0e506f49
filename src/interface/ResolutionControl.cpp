#include "interface/ResolutionControl.h"

#include <exception>
#include <utility>

#include "interface/MainInterface.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/device/PlatformProfile.h"
#include "platform/device/Screen.h"
#include "startup/StringUtils.h"

using VetraUtils::Common::StringUtils;

void ResolutionControl::onCreate() {
    if (platform::PlatformProfile::isMobilePlatform()) {
        sceneObject().setActive(false);
        return;
    }
    if (buttons.size() > 0 && buttons[0]) buttons[0]->onClick.add(this, [this] { step(-1); });
    if (buttons.size() > 1 && buttons[1]) buttons[1]->onClick.add(this, [this] { step(+1); });
}

void ResolutionControl::lateUpdate() {
    const std::string now = std::to_string(platform::Screen::width()) + "x" + std::to_string(platform::Screen::height());
    if (now == shown_) return;
    shown_ = now;
    if (sizeText) sizeText->text = now;
}

std::string ResolutionControl::stepFrom(int width, int height, int direction) const {
    // The sizes that can be set (the checker reports the others).
    std::vector<std::pair<std::string, platform::Resolution>> usable;
    for (auto& text : sizes) try {
            const auto r = StringUtils::stringToResolution(text);
            if (r.width > 0 && r.height > 0) usable.emplace_back(text, r);
        } catch (const std::exception&) {
        }
    // The current size's place in the list: its own entry, else where its area would go.
    const long long area = static_cast<long long>(width) * height;
    int at = static_cast<int>(usable.size());
    bool listed = false;
    for (std::size_t i = 0; i < usable.size(); ++i) {
        const auto& r = usable[i].second;
        if (r.width == width && r.height == height) {
            at = static_cast<int>(i);
            listed = true;
            break;
        }
        if (static_cast<long long>(r.width) * r.height < area) {
            at = static_cast<int>(i);
            break;
        }
    }
    // Larger is towards the front. An unlisted size sits between its neighbours: a step to a
    // smaller size lands on the entry at its place.
    const int next = direction > 0 ? at - 1 : listed ? at + 1 : at;
    if (next < 0 || next >= static_cast<int>(usable.size())) return {};
    return usable[static_cast<std::size_t>(next)].first;
}

void ResolutionControl::step(int direction) {
    const std::string next = stepFrom(platform::Screen::width(), platform::Screen::height(), direction);
    if (next.empty()) return;
    auto* home = platform::findObjectOfType<MainInterface>();
    if (!home) {
        platform::Log::warning("ResolutionControl: no home screen to ask for " + next + ".");
        return;
    }
    platform::Log::info("Resolution: asking for " + next);
    home->resolutionChangeRequested(next);
}
