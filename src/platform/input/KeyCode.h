#pragma once
// Every key the platform knows, with a stable name ("UpArrow", "W", "Escape", "Alpha1",
// "Keypad1", "Mouse0").

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#define PLATFORM_KEYS(KEY)                                                                                  \
    KEY(None) KEY(Backspace) KEY(Tab) KEY(Clear) KEY(Return) KEY(Pause) KEY(Escape) KEY(Space) KEY(Quote) KEY(Comma) KEY(Minus) \
    KEY(Period) KEY(Slash) KEY(Alpha0) KEY(Alpha1) KEY(Alpha2) KEY(Alpha3) KEY(Alpha4) KEY(Alpha5) KEY(Alpha6) KEY(Alpha7)    \
    KEY(Alpha8) KEY(Alpha9) KEY(Semicolon) KEY(Equals) KEY(LeftBracket) KEY(Backslash) KEY(RightBracket) KEY(BackQuote)   \
    KEY(A) KEY(B) KEY(C) KEY(D) KEY(E) KEY(F) KEY(G) KEY(H) KEY(I) KEY(J) KEY(K) KEY(L) KEY(M) KEY(N) KEY(O) KEY(P) KEY(Q) KEY(R) KEY(S) KEY(T)   \
    KEY(U) KEY(V) KEY(W) KEY(X) KEY(Y) KEY(Z) KEY(Delete) KEY(Keypad0) KEY(Keypad1) KEY(Keypad2) KEY(Keypad3) KEY(Keypad4)       \
    KEY(Keypad5) KEY(Keypad6) KEY(Keypad7) KEY(Keypad8) KEY(Keypad9) KEY(KeypadPeriod) KEY(KeypadDivide)               \
    KEY(KeypadMultiply) KEY(KeypadMinus) KEY(KeypadPlus) KEY(KeypadEnter) KEY(KeypadEquals) KEY(UpArrow) KEY(DownArrow) \
    KEY(RightArrow) KEY(LeftArrow) KEY(Insert) KEY(Home) KEY(End) KEY(PageUp) KEY(PageDown) KEY(F1) KEY(F2) KEY(F3) KEY(F4)     \
    KEY(F5) KEY(F6) KEY(F7) KEY(F8) KEY(F9) KEY(F10) KEY(F11) KEY(F12) KEY(Numlock) KEY(CapsLock) KEY(ScrollLock) KEY(RightShift) \
    KEY(LeftShift) KEY(RightControl) KEY(LeftControl) KEY(RightAlt) KEY(LeftAlt) KEY(RightCommand) KEY(LeftCommand)     \
    KEY(Menu) KEY(Print) KEY(Mouse0) KEY(Mouse1) KEY(Mouse2)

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
