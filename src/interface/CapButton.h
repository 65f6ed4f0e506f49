#pragma once
// A chapter button of the home screen, named "cap" and the chapter's number from 1 ("cap3" opens
// the third chapter at its saved entry, or its first), or "intro" for the introductory movie.

#include "input/MouseEventType.h"
#include "interface/InterfaceButton.h"

class CapButton : public InterfaceButton {
    PLATFORM_COMPONENT(CapButton)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("A chapter button of the home screen: an object named \"cap1\"..\"capN\" opens that chapter, \"intro\" the introductory movie.");
    }

    void openCap();
    void HandleMouseEvent(platform::SceneObject* target, MouseEventType type);

protected:
    void start() override;
};
