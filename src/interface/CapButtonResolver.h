#pragma once
// Put on a chapter root whose element objects are named by plain numbers: in the numbers' order
// they become lesson 1, game 1, lesson 2, game 2, ... with their colliders; then it removes itself.

#include "platform/core/Component.h"

class CapButtonResolver : public platform::Component {
    PLATFORM_COMPONENT(CapButtonResolver)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("On a chapter root whose elements are named by plain numbers: makes them lesson 1, game 1, lesson 2, ...");
    }

protected:
    void onCreate() override;
};
