#pragma once
// The base of the modal canvases of the main interface (contents, settings, message box): a
// canvas shown over the screen that announces its closing through ElementClosed. Showing and
// hiding one is showing and hiding its scene object.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"

class InterfaceCanvasElement : public platform::Component {
public:
    // Raised with the closing canvas.
    platform::Event<InterfaceCanvasElement*> ElementClosed;
    // The canvas component of its object, looked up when the component is created.
    platform::Ref<platform::ui::Canvas> canvas;

    virtual void Activate() = 0;
    virtual void closeMe() = 0;

protected:
    void onCreate() override;
    // Raises ElementClosed with this canvas if anyone listens.
    virtual void dispatchClosed();
    void show(bool visible);
};
