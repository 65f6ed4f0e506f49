/*
 * Makes the click of a contents button outside the magazine open the magazine's scene at the
 * entry's page; with no `scene` set, or no Button on the object, it hooks nothing.
 */
#include "magazine/ContentButton.h"

#include <memory>

#include "magazine/VirtualRevista.h"
#include "navigation/NavigationEventParams.h"
#include "navigation/NavigationEventSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

void ContentButton::start() {
    // Inside the magazine the reader hooks the button itself.
    if (scene.empty()) return;
    auto* button = sceneObject().getComponent<platform::ui::Button>();
    if (!button) return;
    button->onClick.add(this, [this] {
        platform::Log::info("Contents: page " + std::to_string(chapterPageIndex) + " of " + scene);
        // The page is left with the reader class before the navigation starts, so the request is
        // already in place when the scene opens.
        VirtualRevista::requestOpeningPage(chapterPageIndex);
        NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
            std::make_shared<NavigationEventParams>(EventType::START, NavigationTargetType::GAME, scene));
    });
}
