#pragma once
// A message with yes / no or OK buttons, optionally counting down: "%T%" in the message shows
// the seconds left, and a box left alone answers NO when they run out. The first answer after
// each Activate counts; later button presses and ticks are ignored until the box is shown again.
// While shown, the scene's pointer input is off; it comes back one frame after the answer.

#include <string>

#include "interface/InterfaceCanvasElement.h"
#include "platform/routine/Routine.h"
#include "platform/reflection/Enum.h"
#include "platform/reflection/ContentCheck.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class MessageBox : public InterfaceCanvasElement {
    PLATFORM_COMPONENT(MessageBox)
public:
    enum class MessageBoxType { YES_NO_TIMEOUT = 0, YES_NO = 1, OK = 2 };
    enum class MessageBoxButton { YES = 0, NO = 1, OK = 2 };
    using MessageBoxButtonDeleage = platform::Event<MessageBoxButton>;

    static constexpr const char* TIMER_MARKER = "%T%";

    MessageBoxButtonDeleage MessageBoxButtonPressed;

    platform::Ref<platform::ui::Button> yesButton, noButton, okButton;
    platform::Ref<platform::ui::Text> textField;

    MessageBoxType currentType = MessageBoxType::OK;
    std::string currentMessage;
    int currentTime = 0;
    bool initDone = false;

    // Shows a message; subscribe to MessageBoxButtonPressed after this call, since showing drops
    // every earlier subscriber.
    void Activate(MessageBoxType type, std::string message, int seconds);
    // Shows the box with the current fields.
    void Activate() override;
    // Refused: a message box ends only through a button or its time-out.
    void closeMe() override;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A modal message with its text and buttons.");
        f.field("yesButton", &MessageBox::yesButton);
        f.field("noButton", &MessageBox::noButton);
        f.field("okButton", &MessageBox::okButton);
        f.field("textField", &MessageBox::textField);
    }
    // What `magazine --check` asks of it beyond reading its fields (InterfaceChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

private:
    void dispatchPressed(MessageBoxButton button);
    void tick();
    void showMessage(const std::string& text);
    static platform::Routine answerNextFrame(MessageBox* box, MessageBoxButton button);

    platform::InvokeHandle timer_;
    bool answered_ = true;
};

template <>
struct platform::EnumNames<MessageBox::MessageBoxType> {
    static constexpr std::pair<std::string_view, MessageBox::MessageBoxType> values[] = {
        {"YES_NO_TIMEOUT", MessageBox::MessageBoxType::YES_NO_TIMEOUT},
        {"YES_NO", MessageBox::MessageBoxType::YES_NO},
        {"OK", MessageBox::MessageBoxType::OK}};
};
template <>
struct platform::EnumNames<MessageBox::MessageBoxButton> {
    static constexpr std::pair<std::string_view, MessageBox::MessageBoxButton> values[] = {
        {"YES", MessageBox::MessageBoxButton::YES},
        {"NO", MessageBox::MessageBoxButton::NO},
        {"OK", MessageBox::MessageBoxButton::OK}};
};
