#include "interface/CuprinsCanvas.h"

#include "input/MouseEventProccessor.h"

void CuprinsCanvas::start() {
    if (closeButton) closeButton->onClick.add(this, [this] { closeMe(); });
}

void CuprinsCanvas::Activate() {
    MouseEventProccessor::Instance().setCaptureEvents(false);
    show(true);
}

void CuprinsCanvas::closeMe() {
    show(false);
    // A delayed call, not a routine: it is kept while the canvas is hidden.
    invoke([this] { dispatchClosed(); }, 0.1);
}
