#pragma once
// The contents canvas: the table of contents laid out in the scene, and a close button.

#include "interface/InterfaceCanvasElement.h"
#include "platform/reflection/ContentCheck.h"
#include "platform/ui/Button.h"

class CuprinsCanvas : public InterfaceCanvasElement {
    PLATFORM_COMPONENT(CuprinsCanvas)
public:
    platform::Ref<platform::ui::Button> closeButton;

    void Activate() override;
    // Hides the canvas; ElementClosed follows 0.1 s later.
    void closeMe() override;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("The contents canvas of the magazine: its entries jump to their pages.");
        f.field("closeButton", &CuprinsCanvas::closeButton);
    }
    // What `magazine --check` asks of it beyond reading its fields (InterfaceChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void start() override;
};
