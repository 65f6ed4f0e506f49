/*
 * Turns a click on a home screen button into a navigation event, with the object's name deciding
 * what opens. Sprite buttons and UI buttons are wired differently but both end in openCap. For a
 * chapter it sets the shared chapter index and the list's position before sending the event, so
 * that the next screen finds them ready.
 */
#include "interface/CapButton.h"

#include <charconv>

#include "input/MouseEventProccessor.h"
#include "input/MouseEventSystem.h"
#include "input/SceneObjectExtension.h"
#include "interface/ActionList.h"
#include "interface/MainInterface.h"
#include "interface/MovieConfig.h"
#include "navigation/NavigationEventSystem.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"

void CapButton::start() {
    // Sprites are looked for first, so an object with both a sprite and a UI button reacts through
    // the sprite path alone.
    if (!sceneObject().getComponentsInChildren<platform::SpriteRenderer>(true).empty()) {
        GetOrAddComponent<MouseEventSystem>(sceneObject())
            .MouseEvent.add(this, [this](platform::SceneObject* t, MouseEventType e) { HandleMouseEvent(t, e); });
        MouseEventProccessor::Instance().captureMouseMouveEvents = true;
    } else if (auto* button = sceneObject().getComponent<platform::ui::Button>()) {
        button->onClick.add(this, [this] { openCap(); });
    } else {
        platform::Log::warning("CapButton " + sceneObject().name() + " has neither a sprite nor a UI button.");
    }
}

void CapButton::HandleMouseEvent(platform::SceneObject*, MouseEventType type) {
    if (type == MouseEventType::CLICK) openCap();
}

void CapButton::openCap() {
    const std::string& name = sceneObject().name();
    auto& events = NavigationEventSystem::getInstance();
    if (name == "intro") {
        const auto type = MainInterface::isIntroOffline.get() ? MovieConfig::MovieType::STREAMING_ASSETS
                                                              : MovieConfig::MovieType::NORMAL;
        MovieConfig::Create("intro.mp4", "Interface", "Interface", true, true, false, false, false, type, false);
        events.dispatchNavivigationStartEvent(
            std::make_shared<NavigationEventParams>(EventType::START, NavigationTargetType::MOVIE, ""));
        return;
    }
    int number = 0;
    // The prefix is optional: both "cap3" and "3" give 3.
    const std::string digits = name.rfind("cap", 0) == 0 ? name.substr(3) : name;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole rest must be a number: "cap" alone and a value too large for int set ec, while
    // "cap3a" stops before the end.
    if (ec != std::errc() || end != digits.data() + digits.size()) {
        platform::Log::warning("CapButton: \"" + name + "\" is not a chapter button name (cap and a number).");
        return;
    }
    if (number < 1 || number > static_cast<int>(ActionList::chapters().size())) {
        platform::Log::warning("CapButton: there is no chapter " + std::to_string(number) + ".");
        return;
    }
    ActionList::currentChapterIndex = number - 1;
    // Reset compares the shared index with the saved chapter, so the index is set first. The range
    // check above ensures that currentChapter() is not null here.
    ActionList::currentChapter()->Reset();
    events.dispatchNavivigationStartEvent(
        std::make_shared<NavigationEventParams>(EventType::START, NavigationTargetType::CAPITOL, ""));
}
