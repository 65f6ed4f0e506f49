/*
 * Copies the text's current size into FontSize on each update; without a TextRenderer the last
 * value stays.
 */
#include "visual/ActualFontSize.h"

#include "platform/core/SceneObject.h"
#include "platform/text/TextRenderer.h"

void ActualFontSize::update() {
    if (auto* text = sceneObject().getComponent<platform::TextRenderer>()) FontSize = text->actualFontSize();
}
