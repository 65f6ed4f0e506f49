/*
 * Shows one of two marks and hides the other, by the element's type. If either of the first two
 * marks is missing, it logs a warning and leaves the marks as they are.
 */
#include "interface/InterfaceIndicator.h"

#include "interface/Element.h"
#include "platform/core/Log.h"

void InterfaceIndicator::UpdateIndicator(const Element& e) {
    if (indicators.size() < 2 || !indicators[0] || !indicators[1]) {
        platform::Log::warning("InterfaceIndicator needs a lesson mark and a game mark.");
        return;
    }
    const bool game = e.type == CapElementType::GAME;
    indicators[0]->setActive(!game);
    indicators[1]->setActive(game);
}
