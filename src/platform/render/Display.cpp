/*
 * Passes drawing, texture uploads and captures on to a canvas that may be absent, and records the
 * current display in the engine context. Without a canvas the sizes are 0, uploads and rendering
 * do nothing, and a capture throws. In a rendered frame the uploads advance before the choice
 * whether to draw, so they go on while drawing is off.
 */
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
    // Made A, then B: destroying A leaves B current, because the slot no longer names A.
    if (auto* slot = currentContext().find<DisplaySlot>(); slot && slot->display == this) slot->display = nullptr;
}

Display* Display::current() {
    auto* slot = currentContext().find<DisplaySlot>();
    return slot ? slot->display : nullptr;
}

void Display::setCanvas(std::unique_ptr<SdlCanvas> canvas) {
    canvas_ = std::move(canvas);
    // A budget set before there was a canvas is kept in the member and reaches the canvas here.
    if (canvas_) canvas_->setUploadBudget(uploadBudget_);
}

void Display::prepare(const std::shared_ptr<const Texture>& texture) {
    if (canvas_) canvas_->prepare(texture);
}

bool Display::prepared(const Texture& texture) const { return !canvas_ || canvas_->prepared(texture); }

void Display::finishPreparing(const Texture& texture) {
    if (canvas_) canvas_->finishPreparing(texture);
}

void Display::setUploadBudget(std::size_t bytesPerFrame) {
    uploadBudget_ = bytesPerFrame;
    if (canvas_) canvas_->setUploadBudget(bytesPerFrame);
}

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
    if (!canvas_) return;
    canvas_->uploadAhead();
    if (!drawEveryFrame_) return;
    canvas_->drawFrame();
    ++framesDrawn_;
    present();
}

Image Display::capture() {
    if (!canvas_) throw std::runtime_error("the display has nothing to capture");
    // Draws even when drawing every frame is off, and neither presents the picture nor advances
    // the uploads.
    canvas_->drawFrame();
    ++framesDrawn_;
    return canvas_->readPixels();
}

void Display::saveScreenshot(const std::filesystem::path& file) { capture().savePng(file); }

}  // namespace platform
