#pragma once
// A row of the settings canvas that changes the screen's resolution: two buttons step through
// `sizes` (largest first) from the current one, and each step asks the home screen to switch,
// so the message box asks whether to keep the new size and returns to the old one when the
// child does not answer. The text shows the current size. A phone or tablet has no resolution
// to choose: there the row hides itself.
//
//   { "type": "ResolutionControl", "sizeText": "#value/Text", "buttons": ["#smaller/Button", "#larger/Button"] }

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/reflection/Fields.h"
#include "platform/reflection/ContentCheck.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class ResolutionControl : public platform::Component {
    PLATFORM_COMPONENT(ResolutionControl)
public:
    // Width "x" height, largest first.
    std::vector<std::string> sizes = {"1920x1080", "1600x900", "1280x720", "1024x768"};
    platform::Ref<platform::ui::Text> sizeText;
    // Element 0 steps to a smaller size, element 1 to a larger one.
    std::vector<platform::Ref<platform::ui::Button>> buttons;

    // The size one step from the current screen size (+1 larger, -1 smaller); empty at the end
    // of the list.
    std::string stepFrom(int width, int height, int direction) const;
    // Asks the home screen for the size one step away; nothing at the end of the list.
    void step(int direction);

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A settings row that steps the screen resolution; the message box asks to keep it.");
        f.field("sizes", &ResolutionControl::sizes).note("width \"x\" height, largest first");
        f.field("sizeText", &ResolutionControl::sizeText).note("shows the current size");
        f.field("buttons", &ResolutionControl::buttons).note("[smaller, larger]");
    }
    // What `magazine --check` asks of it beyond reading its fields (InterfaceChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void onCreate() override;
    void lateUpdate() override;

private:
    std::string shown_;
};
