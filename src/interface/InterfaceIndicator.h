#pragma once
// The selection mark of a chapter screen: indicators[0] is shown on a lesson, indicators[1] on a
// game.

#include <vector>

#include "interface/Indicator.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/reflection/ContentCheck.h"

class InterfaceIndicator : public Indicator {
    PLATFORM_COMPONENT(InterfaceIndicator)
public:
    std::vector<platform::Ref<platform::SceneObject>> indicators;

    void UpdateIndicator(const Element& interfaceElement) override;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("The selection mark of the chapter screen.");
        f.field("indicators", &InterfaceIndicator::indicators)
            .note("[0] is shown on a lesson, [1] on a game");
    }
    // What `magazine --check` asks of it beyond reading its fields (InterfaceChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);
};
