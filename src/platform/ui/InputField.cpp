/*
 * Edits one line of UTF-8 text held in `text_`, with `caret_` as a byte offset into it. Clicks and
 * submits switch `editing_`, and key handling, caret moves and caret painting do nothing without
 * it. Changes to the text after creation go through changed(), which refreshes the visible
 * components before listeners hear of it. Caret steps and deletions skip continuation bytes, so a
 * character is never split.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx: in "é" (C3 A9), A9 is a
// continuation and C3 is not.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t codePoints(const std::string& s) {
    std::size_t n = 0;
    for (char c : s)
        if (!continuation(c)) ++n;
    return n;
}

// The text cut to `limit` code points (0: whole).
std::string cut(std::string s, int limit) {
    if (limit <= 0) return s;
    std::size_t n = 0;
    // Stops at the lead byte of the first character over the limit: "éab" with limit 2 is cut at
    // byte 3, leaving "éa".
    for (std::size_t i = 0; i < s.size(); ++i)
        if (!continuation(s[i]) && n++ == static_cast<std::size_t>(limit)) return s.substr(0, i);
    return s;
}

// Control characters never enter a line of text.
std::string printable(const std::string& s) {
    std::string out;
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and accented
    // letters would be dropped.
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
    return out;
}

}  // namespace

void InputField::onCreate() {
    Selectable::onCreate();
    // The "text" setter only stores the string, so the limit is applied here, once the fields are
    // read. No onValueChanged is raised for this initial text.
    text_ = cut(text_, characterLimit);
    caret_ = text_.size();
    showText();
}

void InputField::showText() {
    if (Text* t = textComponent.get()) {
        t->text = text_;
        t->richText = false;
    }
    if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

void InputField::changed() {
    showText();
    onValueChanged.raise(text_);
}

void InputField::setText(std::string text) {
    text = cut(std::move(text), characterLimit);
    // The caret moves to the end even when the text turns out equal and nothing is raised.
    caret_ = text.size();
    if (text == text_) return;
    text_ = std::move(text);
    changed();
}

void InputField::activateInputField() {
    if (!isInteractable() || editing_) return;
    editing_ = true;
    editStarted_ = Engine::current().time().unscaledTime();
    caret_ = text_.size();
    if (!isSelected()) select();
}

void InputField::deactivateInputField() {
    if (!editing_) return;
    // Cleared before the event, so a listener that ends the edit again returns at the check above
    // and onEndEdit is raised once.
    editing_ = false;
    onEndEdit.raise(text_);
}

void InputField::onPointerClick(const PointerEventData& data) {
    if (data.button == 0) activateInputField();
}

void InputField::onSubmit() {
    if (editing_) deactivateInputField();
    else activateInputField();
}

bool InputField::onMove(int dx, int) {
    if (!editing_) return false;
    if (dx < 0 && caret_ > 0) {
        do --caret_;
        while (caret_ > 0 && continuation(text_[caret_]));
    } else if (dx > 0 && caret_ < text_.size()) {
        do ++caret_;
        while (caret_ < text_.size() && continuation(text_[caret_]));
    }
    // Also true at either end of the text and for up and down, which keeps the selection here
    // during an edit.
    return true;
}

void InputField::onDeselect() { deactivateInputField(); }

void InputField::processKeys() {
    if (!editing_) return;
    bool edited = false;
    if (Input::getKeyDown(KeyCode::Backspace) && caret_ > 0) {
        std::size_t from = caret_;
        do --from;
        while (from > 0 && continuation(text_[from]));
        text_.erase(from, caret_ - from);
        caret_ = from;
        edited = true;
    }
    if (Input::getKeyDown(KeyCode::Delete) && caret_ < text_.size()) {
        std::size_t to = caret_ + 1;
        while (to < text_.size() && continuation(text_[to])) ++to;
        text_.erase(caret_, to - caret_);
        edited = true;
    }
    if (Input::getKeyDown(KeyCode::Home)) caret_ = 0;
    if (Input::getKeyDown(KeyCode::End)) caret_ = text_.size();
    std::string typed = printable(Input::inputString());
    if (!typed.empty()) {
        // The room left in code points: limit 10 with 8 present gives 2. The min keeps the
        // unsigned subtraction from wrapping when the limit was lowered below the current length.
        const std::size_t room =
            characterLimit > 0 ? static_cast<std::size_t>(characterLimit) - std::min<std::size_t>(codePoints(text_), characterLimit)
                               : typed.size();
        typed = cut(typed, static_cast<int>(room));
        // cut() takes 0 as "no limit", so a full field has to drop the typed text here.
        if (characterLimit > 0 && room == 0) typed.clear();
        if (!typed.empty()) {
            text_.insert(caret_, typed);
            caret_ += typed.size();
            edited = true;
        }
    }
    if (edited) changed();
    // Comes last, so onEndEdit carries this frame's edits; Escape keeps the text and doesn't
    // restore the earlier one.
    if (Input::getKeyDown(KeyCode::Escape)) deactivateInputField();
}

void InputField::paintCaret(UiPainter& painter) const {
    if (!editing_) return;
    const Text* t = textComponent.get();
    if (!t || !t->sceneObject().activeInHierarchy()) return;
    // Blinks on real time: half a second shown, half hidden, shown first after each edit start.
    const double since = Engine::current().time().unscaledTime() - editStarted_;
    if (std::fmod(since, 1.0) >= 0.5) return;
    Rect r = t->caretRect(caret_);
    // Two screen pixels wide, but at least one canvas unit: scale 0.5 gives 4 units, scale 4 gives
    // 1. The 0.01 floor avoids a division by zero.
    r.width = std::max(2.0f / std::max(painter.scale(), 0.01f), 1.0f);
    painter.fill(r, t->drawColor());
}

}  // namespace platform::ui
