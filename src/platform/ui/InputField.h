#pragma once
// A line of text the user types: a click, or Enter while it is selected, starts an edit; typed
// text (SDL text input, so every keyboard layout and diacritics work) goes in at the caret;
// Backspace and Delete remove a character, Left, Right, Home and End move the caret; Enter, Tab,
// Escape or a click elsewhere ends the edit. `onValueChanged` is raised at every change of the
// text, also one made in code; `onEndEdit` only when a user's edit ends.
//
//   { "type": "InputField", "textComponent": "#value/Text", "placeholder": "#hint/Text" }

#include <string>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace platform::ui {

class InputField : public Selectable, public IPointerClickHandler {
    PLATFORM_COMPONENT(InputField)
public:
    Ref<Text> textComponent;
    // Shown while the text is empty.
    Ref<Graphic> placeholder;
    // 0: no limit; otherwise the most characters (code points) it takes.
    int characterLimit = 0;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    // The text (UTF-8). Frame thread only.
    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit) and puts the caret at its end; raises onValueChanged
    // when it changes, never onEndEdit, and does not end an edit in progress. Frame thread only.
    void setText(std::string text);
    // Whether an edit is in progress. Frame thread only.
    bool isFocused() const { return editing_; }
    // The caret's place in the text, in bytes. Frame thread only.
    std::size_t caretPosition() const { return caret_; }

    // Starts an edit / ends it (raising onEndEdit). Frame thread only.
    void activateInputField();
    void deactivateInputField();

    // What the user typed this frame, and the editing keys; the UI system calls it. Frame thread only.
    void processKeys();

    // A click starts an edit; Enter or Space while selected starts or ends one; the arrows move
    // the caret during an edit (true) and the selection otherwise (false); losing the selection
    // ends the edit. Frame thread only.
    void onPointerClick(const PointerEventData& data) override;
    void onSubmit() override;
    bool onMove(int dx, int dy) override;
    void onDeselect() override;

    // Draws the caret of an edit in progress. Frame thread only.
    void paintCaret(UiPainter& painter) const;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A line of text the user types.");
        f.template setter<std::string>("text", [](InputField& i, std::string t) { i.text_ = std::move(t); });
        f.field("textComponent", &InputField::textComponent);
        f.field("placeholder", &InputField::placeholder);
        f.field("characterLimit", &InputField::characterLimit);
        describeSelectableFields<F, InputField>(f);
    }

protected:
    void onCreate() override;

private:
    void changed();
    void showText();
    std::string text_;
    std::size_t caret_ = 0;
    bool editing_ = false;
    double editStarted_ = 0;
};

}  // namespace platform::ui
