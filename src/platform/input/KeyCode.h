#pragma once
// Every key the platform knows, with a stable name ("UpArrow", "W", "Escape", "Alpha1",
// "Keypad1", "Mouse0").

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#define PLATFORM_KEYS(X)                                                                                  \
    X(None) X(Backspace) X(Tab) X(Clear) X(Return) X(Pause) X(Escape) X(Space) X(Quote) X(Comma) X(Minus) \
    X(Period) X(Slash) X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4) X(Alpha5) X(Alpha6) X(Alpha7)    \
    X(Alpha8) X(Alpha9) X(Semicolon) X(Equals) X(LeftBracket) X(Backslash) X(RightBracket) X(BackQuote)   \
    X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q) X(R) X(S) X(T)   \
    X(U) X(V) X(W) X(X) X(Y) X(Z) X(Delete) X(Keypad0) X(Keypad1) X(Keypad2) X(Keypad3) X(Keypad4)       \
    X(Keypad5) X(Keypad6) X(Keypad7) X(Keypad8) X(Keypad9) X(KeypadPeriod) X(KeypadDivide)               \
    X(KeypadMultiply) X(KeypadMinus) X(KeypadPlus) X(KeypadEnter) X(KeypadEquals) X(UpArrow) X(DownArrow) \
    X(RightArrow) X(LeftArrow) X(Insert) X(Home) X(End) X(PageUp) X(PageDown) X(F1) X(F2) X(F3) X(F4)     \
    X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12) X(Numlock) X(CapsLock) X(ScrollLock) X(RightShift) \
    X(LeftShift) X(RightControl) X(LeftControl) X(RightAlt) X(LeftAlt) X(RightCommand) X(LeftCommand)     \
    X(Menu) X(Print) X(Mouse0) X(Mouse1) X(Mouse2)

namespace platform {

enum class KeyCode : int {
#define PLATFORM_KEY_ENUM(name) name,
    PLATFORM_KEYS(PLATFORM_KEY_ENUM)
#undef PLATFORM_KEY_ENUM
        Count
};

// The key's stable name ("UpArrow"); "None" for a code out of range. Any thread.
std::string_view keyName(KeyCode key);
// The key of that exact name; nothing for an unknown name. Any thread.
std::optional<KeyCode> keyFromName(std::string_view name);
// Every key code except None, in the order above. Any thread.
const std::vector<KeyCode>& allKeyCodes();

}  // namespace platform
