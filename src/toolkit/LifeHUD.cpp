/*
 * Counts lives down from the number of hearts and disables hearts from the back of the list.
 */
#include "toolkit/LifeHUD.h"

#include "platform/core/Log.h"

void LifeHUD::onCreate() { _currentLifes = static_cast<std::int32_t>(hearts.size()); }

std::int32_t LifeHUD::decreaseLifes() {
    _currentLifes -= 1;
    if (_currentLifes < 0) {
        _currentLifes = 0;
        platform::Log::error("Lives tryed to diip below 0. Bug?");
    }
    // With three hearts, the first loss disables hearts[2]; an empty list fails the size check.
    if (_currentLifes < static_cast<std::int32_t>(hearts.size()) && hearts[_currentLifes])
        hearts[_currentLifes]->setEnabled(false);
    return _currentLifes;
}
