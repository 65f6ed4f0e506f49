#pragma once
// Exposes the font size that the text of the same object uses after best fit.

#include "platform/core/Component.h"

class ActualFontSize : public platform::Component {
    PLATFORM_COMPONENT(ActualFontSize)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("Shows the font size the text of its object uses after best fit.");
    }

    float FontSize = 0;

protected:
    void update() override;
};
