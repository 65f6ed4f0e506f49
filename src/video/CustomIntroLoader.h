#pragma once
// Sends the user once, on first use, to the intro scene "Intro1" (as soon as no scene load is
// pending); the settings remember that the intro was shown.

#include "platform/core/Component.h"
#include "platform/reflection/ContentCheck.h"

class CustomIntroLoader : public platform::Component {
    PLATFORM_COMPONENT(CustomIntroLoader)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("Sends a first-time user once to the intro scene \"Intro1\".");
    }
    // What `magazine --check` asks of it beyond reading its fields (VideoChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void start() override;

private:
    static platform::Routine loadIntroWhenIdle(CustomIntroLoader* self);
};
