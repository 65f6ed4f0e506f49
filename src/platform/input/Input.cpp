/*
 * Turns queued input events into per-frame state that the getters read. Sources call post, which
 * only queues; beginFrame clears the previous frame's flags and then runs the queue through apply
 * in posting order. Held flags last from press to release, while down and up flags last until the
 * next frame's reset. Mouse buttons and the primary touch both go through setButton, which also
 * mirrors them into the key flags, so button and key readers agree.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/PlatformProfile.h"

namespace platform {

namespace {

constexpr int kButtons = 3;
constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);

struct InputState {
    Vec2 pointer;
    std::array<bool, kButtons> held{}, down{}, up{};
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    std::vector<Touch> touches;
    // The finger that drives the pointer and button 0, or -1 when none does.
    int primaryFinger = -1;
    // A phone or tablet has no mouse: its pointer is the first touch.
    bool mousePresent = !PlatformProfile::isMobilePlatform();
    // Nothing changes this after construction: setMousePresent sets only mousePresent and does not
    // let mouse events through.
    bool touchOnly = PlatformProfile::isMobilePlatform();
    long ignoredMouseEvents = 0;
    std::vector<InputEvent> pending;
    std::string typed;
    // The largest value, so the first beginFrame sees a new frame even when the count is 0.
    std::uint64_t lastFrame = ~std::uint64_t{0};
};

// The engine's input: made on first use, fresh for every engine.
InputState& state() { return Engine::current().context().get<InputState>(); }

bool validButton(int b) { return b >= 0 && b < kButtons; }
std::size_t keyIndex(int code) { return static_cast<std::size_t>(code); }
bool validKey(int code) { return code > 0 && code < static_cast<int>(kKeys); }

// Flags are set on a change only, so a repeated press gives no second down. A press and release
// applied in one frame leave both keyDown and keyUp set and keyHeld false, so a quick tap is still
// seen.
void setKey(InputState& s, int code, bool pressed) {
    if (!validKey(code)) return;
    std::size_t k = keyIndex(code);
    if (pressed && !s.keyHeld[k]) {
        s.keyHeld[k] = true;
        s.keyDown[k] = true;
    } else if (!pressed && s.keyHeld[k]) {
        s.keyHeld[k] = false;
        s.keyUp[k] = true;
    }
}

void setButton(InputState& s, int b, bool pressed) {
    if (!validButton(b)) return;
    auto i = static_cast<std::size_t>(b);
    if (pressed && !s.held[i]) {
        s.held[i] = true;
        s.down[i] = true;
    } else if (!pressed && s.held[i]) {
        s.held[i] = false;
        s.up[i] = true;
    }
    // Relies on Mouse0, Mouse1 and Mouse2 being consecutive in KeyCode: button 2 becomes Mouse0 +
    // 2, which is Mouse2.
    setKey(s, static_cast<int>(KeyCode::Mouse0) + b, pressed);
}

// Finished touches are skipped because they stay listed until the next frame. A finger that lifts
// and lands again within one frame therefore gets a second entry, and later events reach the new
// one.
Touch* findTouch(InputState& s, int finger) {
    for (Touch& t : s.touches)
        if (t.fingerId == finger && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

bool isMouseEvent(InputEvent::Kind kind) {
    using K = InputEvent::Kind;
    return kind == K::PointerMove || kind == K::ButtonDown || kind == K::ButtonUp;
}

void apply(InputState& s, const InputEvent& e) {
    using K = InputEvent::Kind;
    if (s.touchOnly && isMouseEvent(e.kind)) {
        if (s.ignoredMouseEvents++ == 0)
            Log::warning("Input: a mouse event was ignored: a phone or tablet takes touches only.");
        return;
    }
    switch (e.kind) {
        case K::PointerMove: s.pointer = e.position; break;
        case K::ButtonDown: setButton(s, e.code, true); break;
        case K::ButtonUp: setButton(s, e.code, false); break;
        case K::KeyDown: setKey(s, e.code, true); break;
        case K::KeyUp: setKey(s, e.code, false); break;
        case K::TouchBegin: {
            if (findTouch(s, e.code)) break;
            s.touches.push_back({e.code, e.position, {}, TouchPhase::Began});
            // Later fingers leave the pointer and button alone while a primary exists. When it
            // lifts, fingers already down are not promoted; the next touch to begin takes over.
            if (s.primaryFinger < 0) {
                s.primaryFinger = e.code;
                s.pointer = e.position;
                setButton(s, 0, true);
            }
            break;
        }
        case K::TouchMove: {
            Touch* t = findTouch(s, e.code);
            if (!t) break;
            // Adds up all moves of the frame: from (100, 200) to (110, 200) and then (115, 205)
            // gives a delta of (15, 5).
            t->deltaPosition = {t->deltaPosition.x + e.position.x - t->position.x,
                                t->deltaPosition.y + e.position.y - t->position.y};
            t->position = e.position;
            // A touch that begins and moves in the same frame keeps Began, so readers don't miss
            // its start.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            if (e.code == s.primaryFinger) s.pointer = e.position;
            break;
        }
        case K::Text: s.typed += e.text; break;
        case K::TouchClaim:
            if (e.code == s.primaryFinger && findTouch(s, e.code)) {
                // Cleared directly, because setButton would raise the up flags. With primaryFinger
                // at -1, the later TouchEnd skips setButton as well.
                s.held[0] = false;
                s.keyHeld[keyIndex(static_cast<int>(KeyCode::Mouse0))] = false;
                s.primaryFinger = -1;
            }
            break;
        case K::TouchEnd:
        case K::TouchCancel: {
            Touch* t = findTouch(s, e.code);
            if (!t) break;
            t->position = e.position;
            t->phase = e.kind == K::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
            // A cancel releases button 0 with an up flag just as an end does; only the phase tells
            // them apart.
            if (e.code == s.primaryFinger) {
                s.pointer = e.position;
                setButton(s, 0, false);
                s.primaryFinger = -1;
            }
            break;
        }
    }
}

}  // namespace

void Input::beginFrame() {
    InputState& s = state();
    std::uint64_t frame = Engine::exists() ? Engine::current().time().frameCount() : 0;
    // A second call within the same engine frame skips the reset and adds its events to the flags
    // already set.
    if (frame != s.lastFrame) {
        s.lastFrame = frame;
        s.down.fill(false);
        s.up.fill(false);
        s.keyDown.fill(false);
        s.keyUp.fill(false);
        s.typed.clear();
        std::erase_if(s.touches,
                      [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
        // Runs before the new events are applied, so a resting finger reads Stationary with no
        // delta and a TouchMove can then make it Moved.
        for (Touch& t : s.touches) {
            t.phase = TouchPhase::Stationary;
            t.deltaPosition = {};
        }
    }
    // The queue is taken out before it is applied, so an event posted meanwhile would wait for the
    // next call.
    auto events = std::move(s.pending);
    s.pending.clear();
    for (auto& e : events) apply(s, e);
}

void Input::post(const InputEvent& event) { state().pending.push_back(event); }

Vec3 Input::mousePosition() { return {state().pointer.x, state().pointer.y, 0}; }
bool Input::getMouseButtonDown(int b) { return validButton(b) && state().down[static_cast<std::size_t>(b)]; }
bool Input::getMouseButton(int b) { return validButton(b) && state().held[static_cast<std::size_t>(b)]; }
bool Input::getMouseButtonUp(int b) { return validButton(b) && state().up[static_cast<std::size_t>(b)]; }

int Input::touchCount() { return static_cast<int>(state().touches.size()); }
Touch Input::getTouch(int index) {
    if (index < 0 || index >= touchCount()) throw std::out_of_range("Index out of bounds.");
    return state().touches[static_cast<std::size_t>(index)];
}
// Refers to the live list, which beginFrame edits; copy whatever must outlast the frame.
const std::vector<Touch>& Input::touches() { return state().touches; }

bool Input::getKeyDown(KeyCode key) { return validKey(static_cast<int>(key)) && state().keyDown[keyIndex(static_cast<int>(key))]; }
bool Input::getKey(KeyCode key) { return validKey(static_cast<int>(key)) && state().keyHeld[keyIndex(static_cast<int>(key))]; }
bool Input::getKeyUp(KeyCode key) { return validKey(static_cast<int>(key)) && state().keyUp[keyIndex(static_cast<int>(key))]; }
// Mouse buttons and the primary touch count too, through the Mouse0 to Mouse2 key flags.
bool Input::anyKey() {
    auto& h = state().keyHeld;
    return std::any_of(h.begin(), h.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() {
    auto& d = state().keyDown;
    return std::any_of(d.begin(), d.end(), [](bool b) { return b; });
}

const std::string& Input::inputString() { return state().typed; }

bool Input::mousePresent() { return state().mousePresent; }
void Input::setMousePresent(bool present) { state().mousePresent = present; }
bool Input::touchOnly() { return state().touchOnly; }
long Input::ignoredMouseEvents() { return state().ignoredMouseEvents; }

}  // namespace platform
