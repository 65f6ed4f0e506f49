#pragma once
// Shows the stars the child has won (WonStars) on a number display when its screen starts.
//
//   { "type": "WonStarsCounter", "display": "#counter/ObjectSequenceNumberDisplay" }

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "visual/ObjectSequenceNumberDisplay.h"

class WonStarsCounter : public platform::Component {
    PLATFORM_COMPONENT(WonStarsCounter)
public:
    platform::Ref<ObjectSequenceNumberDisplay> display;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Shows on the home screen how many stars the child has won in the stars games.");
        f.field("display", &WonStarsCounter::display);
    }

protected:
    void start() override;
};
