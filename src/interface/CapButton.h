#pragma once
// A chapter button of the home screen, named "cap" and the chapter's number from 1 ("cap3" opens
// the third chapter at its saved entry, or its first), or "intro" for the introductory movie.

#include "input/MouseEventType.h"
#include "interface/InterfaceButton.h"

class CapButton : public InterfaceButton {
    PLATFORM_COMPONENT(CapButton)
public:
    void openCap();
    void HandleMouseEvent(platform::SceneObject* target, MouseEventType type);

protected:
    void start() override;
};
