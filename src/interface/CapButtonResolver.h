#pragma once
// Put on a chapter root whose element objects are named by plain numbers: in the numbers' order
// they become lesson 1, game 1, lesson 2, game 2, ... with their colliders; then it removes itself.

#include "platform/core/Component.h"

class CapButtonResolver : public platform::Component {
    PLATFORM_COMPONENT(CapButtonResolver)
protected:
    void onCreate() override;
};
