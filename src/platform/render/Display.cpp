#include "platform/render/Display.h"

#include <stdexcept>

#include "platform/core/EngineContext.h"
#include "platform/input/Input.h"
#include "platform/render/detail/SdlCanvas.h"

namespace platform {

namespace {
// The engine's display: the last one made.
struct DisplaySlot {
    Display* display = nullptr;
};
}  // namespace

Display::Display() { currentContext().get<DisplaySlot>().display = this; }

Display::~Display() {
    canvas_.reset();
    Screen::detach(this);
    if (auto* slot = currentContext().find<DisplaySlot>(); slot && slot->display == this) slot->display = nullptr;
}

Display* Display::current() {
    auto* slot = currentContext().find<DisplaySlot>();
    return slot ? slot->display : nullptr;
}

void Display::setCanvas(std::unique_ptr<SdlCanvas> canvas) { canvas_ = std::move(canvas); }

int Display::width() const {
    int w = 0, h = 0;
    if (canvas_) canvas_->outputSize(w, h);
    return w;
}

int Display::height() const {
    int w = 0, h = 0;
    if (canvas_) canvas_->outputSize(w, h);
    return h;
}

void Display::pollInput() {
    pumpEvents();
    Input::beginFrame();
}

void Display::render() {
    if (!canvas_ || !drawEveryFrame_) return;
    canvas_->drawFrame();
    ++framesDrawn_;
    present();
}

Image Display::capture() {
    if (!canvas_) throw std::runtime_error("the display has nothing to capture");
    canvas_->drawFrame();
    ++framesDrawn_;
    return canvas_->readPixels();
}

void Display::saveScreenshot(const std::filesystem::path& file) { capture().savePng(file); }

}  // namespace platform
