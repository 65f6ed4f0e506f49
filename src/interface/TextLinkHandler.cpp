#include "interface/TextLinkHandler.h"

#include "interface/ProductLinks.h"
#include "platform/core/SceneObject.h"

void TextLinkHandler::onCreate() {
    text_ = sceneObject().getComponent<platform::ui::Text>();
    if (URL.empty()) URL = ProductLinks::text("supportUrl");
}

void TextLinkHandler::onPointerClick(const platform::ui::PointerEventData& data) {
    if (!text_) return;
    // The link under the click, through the canvas's own camera (screen canvases need none).
    auto link = text_->linkAtScreen(data.position);
    if (link && link->rfind(LinkID, 0) == 0) ProductLinks::openWebPage(URL);
}
