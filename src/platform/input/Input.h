#pragma once
// Input of the frame: the pointer position (pixels from the bottom-left corner of the screen),
// buttons 0-2 (left, right, middle), touches with their phases, and keys. Down and up flags
// hold for the whole frame in which the change was seen, for every reader.
//
// Sources (the window's SDL events, a script, a test) post events; the display starts each
// frame by applying what was posted since the previous one. The first touch drives button 0
// and the pointer position, as a mouse would.

#include <string>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/math/Vec3.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
    enum class Kind { PointerMove, ButtonDown, ButtonUp, KeyDown, KeyUp, TouchBegin, TouchMove, TouchEnd, TouchCancel, Text };
    Kind kind = Kind::PointerMove;
    int code = 0;  // button, key code or finger
    Vec2 position;
    std::string text = {};  // typed text (UTF-8), for Kind::Text
};

class Input {
public:
    static Vec3 mousePosition();
    static bool getMouseButtonDown(int button);
    static bool getMouseButton(int button);
    static bool getMouseButtonUp(int button);

    // A touch that ends this frame still counts, with phase Ended.
    static int touchCount();
    // std::out_of_range outside [0, touchCount).
    static Touch getTouch(int index);
    static const std::vector<Touch>& touches();

    static bool getKeyDown(KeyCode key);
    static bool getKey(KeyCode key);
    static bool getKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // The text typed this frame (UTF-8, as the keyboard layout makes it: SDL text input), empty
    // when none. Frame thread only.
    static const std::string& inputString();

    // A mouse is connected (desktop: yes, unless a source says otherwise).
    static bool mousePresent();
    static void setMousePresent(bool present);

    // --- sources -------------------------------------------------------------------------------
    static void post(const InputEvent& event);
    static void movePointer(Vec2 position) { post({InputEvent::Kind::PointerMove, 0, position}); }
    static void pressButton(int button) { post({InputEvent::Kind::ButtonDown, button, {}}); }
    static void releaseButton(int button) { post({InputEvent::Kind::ButtonUp, button, {}}); }
    static void pressKey(KeyCode key) { post({InputEvent::Kind::KeyDown, static_cast<int>(key), {}}); }
    static void releaseKey(KeyCode key) { post({InputEvent::Kind::KeyUp, static_cast<int>(key), {}}); }
    static void beginTouch(int finger, Vec2 p) { post({InputEvent::Kind::TouchBegin, finger, p}); }
    static void moveTouch(int finger, Vec2 p) { post({InputEvent::Kind::TouchMove, finger, p}); }
    static void endTouch(int finger, Vec2 p) { post({InputEvent::Kind::TouchEnd, finger, p}); }
    static void typeText(std::string utf8) { post({InputEvent::Kind::Text, 0, {}, std::move(utf8)}); }

    // Ends the previous frame's flags and applies the posted events (once per engine frame).
    static void beginFrame();
};

}  // namespace platform
