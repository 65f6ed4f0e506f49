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
    enum class Kind { PointerMove, ButtonDown, ButtonUp, KeyDown, KeyUp, TouchBegin, TouchMove, TouchEnd, TouchCancel, TouchClaim, Text };
    Kind kind = Kind::PointerMove;
    int code = 0;  // button, key code or finger
    Vec2 position;
    std::string text = {};  // typed text (UTF-8), for Kind::Text
};

// Every function reads or changes the running engine's input (std::logic_error without an
// engine) and may be called from the frame thread only; a worker thread hands input to the
// frame thread instead.
class Input {
public:
    // The pointer position in screen pixels, origin bottom left (z is 0).
    static Vec3 mousePosition();
    // Whether the button (0 left, 1 right, 2 middle) went down this frame; false for others.
    static bool getMouseButtonDown(int button);
    // Whether the button is held this frame; false for an unknown button.
    static bool getMouseButton(int button);
    // Whether the button came up this frame; false for an unknown button.
    static bool getMouseButtonUp(int button);
    // The number of touches this frame. A touch that ends this frame still counts, with phase
    // Ended.
    static int touchCount();
    // The touch at `index`; std::out_of_range outside [0, touchCount).
    static Touch getTouch(int index);
    // This frame's touches, in the order they began.
    static const std::vector<Touch>& touches();
    // Whether the key went down this frame; false for KeyCode::None and codes out of range.
    static bool getKeyDown(KeyCode key);
    // Whether the key is held this frame; false for codes out of range.
    static bool getKey(KeyCode key);
    // Whether the key came up this frame; false for codes out of range.
    static bool getKeyUp(KeyCode key);
    // Whether any key or button is held this frame.
    static bool anyKey();
    // Whether any key or button went down this frame.
    static bool anyKeyDown();
    // The text typed this frame (UTF-8, as the keyboard layout makes it: SDL text input), empty
    // when none. Frame thread only.
    static const std::string& inputString();

    // A mouse is connected (desktop: yes, unless a source says otherwise; a phone or tablet,
    // PlatformProfile, has none).
    static bool mousePresent();
    // Says whether a mouse is connected (a touch-only source says no).
    static void setMousePresent(bool present);
    // Whether only touches count: then pointer moves and button presses are ignored when applied
    // (the first one is logged as a warning) and no mouse is present: on a phone or tablet
    // (PlatformProfile), from the engine's start.
    static bool touchOnly();
    // How many mouse events were ignored because only touches count.
    static long ignoredMouseEvents();

    // --- sources -------------------------------------------------------------------------------
    // Queues an event; it takes effect at the start of the next frame. Never fails.
    static void post(const InputEvent& event);
    // Queues a pointer move to the screen position (pixels, origin bottom left).
    static void movePointer(Vec2 position) { post({InputEvent::Kind::PointerMove, 0, position}); }
    // Queues a button press (0 left, 1 right, 2 middle); an unknown button is ignored when applied.
    static void pressButton(int button) { post({InputEvent::Kind::ButtonDown, button, {}}); }
    // Queues a button release; an unknown button is ignored when applied.
    static void releaseButton(int button) { post({InputEvent::Kind::ButtonUp, button, {}}); }
    // Queues a key press; a code out of range is ignored when applied.
    static void pressKey(KeyCode key) { post({InputEvent::Kind::KeyDown, static_cast<int>(key), {}}); }
    // Queues a key release; a code out of range is ignored when applied.
    static void releaseKey(KeyCode key) { post({InputEvent::Kind::KeyUp, static_cast<int>(key), {}}); }
    // Queues the start of a touch by `finger` at the screen position.
    static void beginTouch(int finger, Vec2 p) { post({InputEvent::Kind::TouchBegin, finger, p}); }
    // Queues a move of the finger's touch; one for an unknown finger is ignored when applied.
    static void moveTouch(int finger, Vec2 p) { post({InputEvent::Kind::TouchMove, finger, p}); }
    // Queues the end of the finger's touch; one for an unknown finger is ignored when applied.
    static void endTouch(int finger, Vec2 p) { post({InputEvent::Kind::TouchEnd, finger, p}); }
    // Queues the claim of the finger's touch by a gesture (a swipe): from the next frame on the
    // touch no longer drives button 0, which is let go without an up, so nothing under the finger
    // takes its lifting as a click. The touch itself goes on. Ignored for an unknown finger.
    static void claimTouch(int finger) { post({InputEvent::Kind::TouchClaim, finger, {}}); }
    // Queues typed text (UTF-8), as SDL text input delivers it.
    static void typeText(std::string utf8) { post({InputEvent::Kind::Text, 0, {}, std::move(utf8)}); }

    // Ends the previous frame's flags and applies the posted events (once per engine frame, by
    // the display). Never fails.
    static void beginFrame();
};

}  // namespace platform
