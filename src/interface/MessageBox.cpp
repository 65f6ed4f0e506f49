/*
 * Puts one question to the user at a time. The three-argument Activate stores the question and
 * calls the plain one, which wires the buttons on first use, resets the answer state and shows the
 * box. Button clicks and the countdown meet in dispatchPressed, where answered_ lets a single
 * answer through to the answerNextFrame routine.
 */
#include "interface/MessageBox.h"

#include "input/MouseEventProccessor.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace {

std::string replaceAll(std::string text, const std::string& marker, const std::string& value) {
    // The search resumes after the inserted value, so a value that itself contains the marker
    // cannot make the loop endless.
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
        text.replace(at, marker.size(), value);
    return text;
}

void showObject(const platform::Ref<platform::ui::Button>& button, bool on) {
    if (button) button->sceneObject().setActive(on);
}

}  // namespace

void MessageBox::Activate(MessageBoxType type, std::string message, int seconds) {
    MouseEventProccessor::Instance().setCaptureEvents(false);
    currentType = type;
    currentMessage = std::move(message);
    currentTime = seconds;
    Activate();
}

void MessageBox::Activate() {
    if (!initDone) {
        initDone = true;
        if (yesButton) yesButton->onClick.add(this, [this] { dispatchPressed(MessageBoxButton::YES); });
        if (noButton) noButton->onClick.add(this, [this] { dispatchPressed(MessageBoxButton::NO); });
        if (okButton) okButton->onClick.add(this, [this] { dispatchPressed(MessageBoxButton::OK); });
    }
    // Without this, whoever asked an earlier question would also receive the answer to this one.
    MessageBoxButtonPressed.removeAll();
    // A countdown of an earlier showing that is still running stops here.
    cancelInvoke(timer_);
    answered_ = false;
    show(true);
    const bool yesNo = currentType != MessageBoxType::OK;
    showObject(yesButton, yesNo);
    showObject(noButton, yesNo);
    showObject(okButton, !yesNo);
    showMessage(currentMessage);
    if (currentType == MessageBoxType::YES_NO_TIMEOUT) {
        showMessage(replaceAll(currentMessage, TIMER_MARKER, std::to_string(currentTime)));
        timer_ = invokeRepeating([this] { tick(); }, 1.0, 1.0);
    }
}

void MessageBox::showMessage(const std::string& text) {
    if (textField) textField->text = text;
}

// Starting from 10, the first tick shows 9 and the tenth reaches 0 and answers NO. The text is
// rebuilt from currentMessage, which keeps its marker for the next tick.
void MessageBox::tick() {
    if (answered_) return;
    --currentTime;
    showMessage(replaceAll(currentMessage, TIMER_MARKER, std::to_string(currentTime)));
    if (currentTime <= 0) dispatchPressed(MessageBoxButton::NO);
}

void MessageBox::dispatchPressed(MessageBoxButton button) {
    // One answer per showing: a second button, or a tick after a button, changes nothing.
    if (answered_) return;
    answered_ = true;
    cancelInvoke(timer_);
    startRoutine(answerNextFrame(this, button));
}

// Subscribers hear the answer while the box is still visible and pointer input is still off.
platform::Routine MessageBox::answerNextFrame(MessageBox* box, MessageBoxButton button) {
    co_yield platform::waitNextFrame();
    if (!box->MessageBoxButtonPressed.empty()) box->MessageBoxButtonPressed.raise(button);
    MouseEventProccessor::Instance().setCaptureEvents(true);
    box->show(false);
}

void MessageBox::closeMe() { platform::Log::warning("Messagebox cannot be force closed!"); }
