#pragma once
// Sits on every object that sounds play on: it hosts their completion waits, and its
// destruction (with its object, for example at a scene change) ends the current sound manager.

#include "platform/core/Component.h"

namespace VetraUtils::Sound {

class SoundManagerEventProccessor : public platform::Component {
    PLATFORM_COMPONENT(SoundManagerEventProccessor)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("Made by the sound manager on every object sounds play on; a scene does not name it.");
    }

protected:
    void onDestroy() override;
};

}  // namespace VetraUtils::Sound
