/*
 * Puts the total of stars won on the display once, at start.
 */
#include "interface/WonStarsCounter.h"

#include <exception>

#include "minigames/WonStars.h"
#include "platform/core/Log.h"

void WonStarsCounter::start() {
    if (!display) {
        platform::Log::warning("WonStarsCounter on " + sceneObject().name() + " has no display.");
        return;
    }
    // A total that cannot be read is logged and shown as 0.
    try {
        display->setNumber(VetraUtils::Interface::WonStars::total());
    } catch (const std::exception& e) {
        platform::Log::error(std::string("The stars won could not be read: ") + e.what());
        display->setNumber(0);
    }
}
