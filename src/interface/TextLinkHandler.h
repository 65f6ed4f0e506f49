#pragma once
// Opens the support page when a link of its object's UI text is clicked whose identifier
// begins with LinkID. Without an authored address it takes the product's "supportUrl".

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/reflection/ContentCheck.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"

class TextLinkHandler : public platform::Component, public platform::ui::IPointerClickHandler {
    PLATFORM_COMPONENT(TextLinkHandler)
public:
    std::string LinkID = "SUPPORT_LINK_ID";
    std::string URL;

    void onPointerClick(const platform::ui::PointerEventData& data) override;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Opens the support page (the product's \"supportUrl\") from a link of its text.");
        f.field("LinkID", &TextLinkHandler::LinkID);
        f.field("URL", &TextLinkHandler::URL);
    }
    // What `magazine --check` asks of it beyond reading its fields (InterfaceChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void onCreate() override;

private:
    platform::Ref<platform::ui::Text> text_;
};
