/*
 * Fills in a missing address once at start, then listens to its own object's mouse events and
 * opens the address on a click.
 */
#include "interface/SiteButton.h"

#include "input/MouseEventSystem.h"
#include "input/SceneObjectExtension.h"
#include "interface/ProductLinks.h"
#include "platform/device/Processes.h"

void SiteButton::start() {
    if (url.empty()) url = ProductLinks::text("siteUrl");
    GetOrAddComponent<MouseEventSystem>(sceneObject()).MouseEvent.add(this, [this](platform::SceneObject*, MouseEventType type) {
        if (type == MouseEventType::CLICK) ProductLinks::openWebPage(url);
    });
}
