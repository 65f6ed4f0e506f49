#pragma once
// Opens the publisher's web site in the system's browser when clicked. Without an authored
// address it takes the product's "siteUrl".

#include <string>

#include "input/MouseEventType.h"
#include "platform/core/Component.h"
#include "platform/reflection/ContentCheck.h"

class SiteButton : public platform::Component {
    PLATFORM_COMPONENT(SiteButton)
public:
    std::string url;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Opens the publisher's web site (the product's \"siteUrl\" unless it names one).");
        f.field("url", &SiteButton::url);
    }
    // What `magazine --check` asks of it beyond reading its fields (InterfaceChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void start() override;
};
