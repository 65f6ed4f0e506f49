/*
 * Feeds pointer, touch and key events to the static Input and checks what a frame then reports. An
 * event shows only once a Harness step has run a frame, so the tests follow one pattern: send
 * events, step, then compare the down, held and up answers. Input is reached through static calls,
 * so a test makes its Harness before it sends its first event.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "support/Harness.h"

using namespace platform;

namespace {

// Expected values list down, held, up: {true, true, false} is the frame of the press, {false,
// true, false} a later frame while held, {false, false, true} the frame of the release.
struct Flags {
    bool down, held, up;
    friend bool operator==(const Flags&, const Flags&) = default;
};
Flags button0() { return {Input::getMouseButtonDown(0), Input::getMouseButton(0), Input::getMouseButtonUp(0)}; }
Flags key(KeyCode k) { return {Input::getKeyDown(k), Input::getKey(k), Input::getKeyUp(k)}; }

}  // namespace

TEST(Input, AClickIsDownInOneFrameAndUpInTheNext) {
    platform::testing::Harness h;
    Input::movePointer({100, 200});
    Input::pressButton(0);
    EXPECT_EQ(button0(), (Flags{false, false, false}));  // nothing before the frame starts
    h.step();
    EXPECT_EQ(button0(), (Flags{true, true, false}));
    EXPECT_EQ(Input::mousePosition(), (Vec3{100, 200, 0}));
    // Mouse buttons can also be read as key codes: Mouse0 follows button 0.
    EXPECT_TRUE(Input::getKey(KeyCode::Mouse0));
    h.step();
    EXPECT_EQ(button0(), (Flags{false, true, false}));  // held
    Input::releaseButton(0);
    h.step();
    EXPECT_EQ(button0(), (Flags{false, false, true}));
    h.step();
    EXPECT_EQ(button0(), (Flags{false, false, false}));

    // Down and up inside one frame: both flags for that frame, not held.
    Input::pressButton(1);
    Input::releaseButton(1);
    h.step();
    EXPECT_TRUE(Input::getMouseButtonDown(1));
    EXPECT_TRUE(Input::getMouseButtonUp(1));
    EXPECT_FALSE(Input::getMouseButton(1));
    EXPECT_FALSE(Input::getMouseButtonDown(3));  // no such button

    // click has run its own frames by the time it returns: what is read here is the frame of the
    // release.
    h.click(30, 40);
    EXPECT_EQ(button0(), (Flags{false, false, true}));
    EXPECT_EQ(Input::mousePosition(), (Vec3{30, 40, 0}));
}

TEST(Input, TheFirstTouchDrivesButtonZeroAndItsEndStillCounts) {
    platform::testing::Harness h;
    // 7 is the finger's id, while getTouch takes a position in the list: finger 7 sits at 0 until
    // it leaves.
    Input::beginTouch(7, {10, 20});
    h.step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(button0(), (Flags{true, true, false}));
    EXPECT_EQ(Input::mousePosition(), (Vec3{10, 20, 0}));

    Input::beginTouch(8, {500, 500});  // a second finger moves neither the pointer nor button 0
    Input::moveTouch(8, {510, 500});   // and in the frame it lands in, it has begun, moved or not
    Input::moveTouch(7, {15, 25});
    h.step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    // From (10, 20) to (15, 25) since the last frame.
    EXPECT_EQ(Input::getTouch(0).deltaPosition, (Vec2{5, 5}));
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), (Vec3{15, 25, 0}));
    EXPECT_EQ(button0(), (Flags{false, true, false}));

    h.step();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);

    Input::endTouch(7, {16, 26});
    h.step();
    ASSERT_EQ(Input::touchCount(), 2);  // the ending touch is still there in its last frame
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(button0(), (Flags{false, false, true}));
    h.step();
    ASSERT_EQ(Input::touchCount(), 1);
    // Finger 8 has moved up from position 1 to 0, so position 1 no longer exists and asking for it
    // throws.
    EXPECT_EQ(Input::getTouch(0).fingerId, 8);
    EXPECT_FALSE(Input::getMouseButton(0));  // the finger left behind does not take over
    EXPECT_THROW(Input::getTouch(1), std::out_of_range);
}

TEST(Input, KeysHaveStableNamesAndFrameFlags) {
    struct Case {
        KeyCode key;
        const char* name;
    };
    for (Case c : {Case{KeyCode::UpArrow, "UpArrow"}, Case{KeyCode::W, "W"}, Case{KeyCode::Escape, "Escape"},
                   Case{KeyCode::Alpha1, "Alpha1"}, Case{KeyCode::Keypad1, "Keypad1"}, Case{KeyCode::Mouse2, "Mouse2"}}) {
        EXPECT_EQ(keyName(c.key), c.name);
        EXPECT_EQ(keyFromName(c.name), c.key);
    }
    EXPECT_FALSE(keyFromName("escape"));  // names are exact
    EXPECT_FALSE(keyFromName("Up"));
    // Ties the list to the enum: it must hold one entry fewer than the value of Count.
    EXPECT_EQ(allKeyCodes().size(), static_cast<std::size_t>(KeyCode::Count) - 1);

    platform::testing::Harness h;
    Input::pressKey(KeyCode::Space);
    h.step();
    EXPECT_EQ(key(KeyCode::Space), (Flags{true, true, false}));
    EXPECT_TRUE(Input::anyKeyDown());
    Input::pressKey(KeyCode::Space);  // a repeated press changes nothing
    h.step();
    EXPECT_EQ(key(KeyCode::Space), (Flags{false, true, false}));
    // anyKeyDown asks for a press in this very frame, so a key that is merely held does not count.
    EXPECT_FALSE(Input::anyKeyDown());
    Input::releaseKey(KeyCode::Space);
    h.step();
    EXPECT_EQ(key(KeyCode::Space), (Flags{false, false, true}));
    EXPECT_FALSE(Input::anyKey());
}
