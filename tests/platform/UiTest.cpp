/*
 * Drives the UI controls the way a user would: scenes given as JSON text are loaded into a test
 * harness, pointer, key and text events are fed through the static Input, and the harness is
 * stepped so that UiSystem can act on them. The results are then read from the controls, their
 * callbacks, UiSystem or a captured picture. An event takes effect only when a frame is stepped,
 * so each gesture is a sequence of Input calls and steps. Rectangles are in canvas units, while
 * pointer positions and captured pixels are in screen pixels, both counted from the bottom left.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "support/Harness.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

using namespace platform;
using platform::ui::Button;
using platform::ui::Canvas;
using platform::ui::InputField;
using platform::ui::RectTransform;
using platform::ui::Selectable;
using platform::ui::Slider;
using platform::ui::Text;
using platform::ui::Toggle;
using platform::ui::UiSystem;
using UiImage = platform::ui::Image;

namespace {

// A screen canvas of 1920 x 1080 units on a 960 x 540 screen (half scale): two buttons, a
// slider, a toggle and an input field, in that Tab order.
const char* kPanel = R"({ "objects": [
  { "id": "canvas", "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [1920, 1080] } ] },
  { "id": "ok", "name": "Ok", "parent": "#canvas", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [200, 100], "sizeDelta": [200, 100] },
      { "type": "Image", "color": "#ff0000" }, { "type": "Button" } ] },
  { "id": "okLabel", "name": "OkLabel", "parent": "#ok", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "Text", "text": "Da", "raycastTarget": true, "alignment": "Center" } ] },
  { "id": "cancel", "name": "Cancel", "parent": "#canvas", "components": [
      { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-200, -100], "sizeDelta": [200, 100] },
      { "type": "Image", "color": "#00ff00" }, { "type": "Button" } ] },
  { "id": "slider", "name": "Slider", "parent": "#canvas", "components": [
      { "type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [1000, 60] },
      { "type": "Image", "color": "#404040" },
      { "type": "Slider", "value": 0.5, "fillRect": "#fill/RectTransform", "handleRect": "#knob/RectTransform" } ] },
  { "id": "fill", "name": "Fill", "parent": "#slider", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0] },
      { "type": "Image", "color": "#0000ff", "raycastTarget": false } ] },
  { "id": "knob", "name": "Knob", "parent": "#slider", "components": [
      { "type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [40, 80] },
      { "type": "Image", "color": "#ffffff" } ] },
  { "id": "toggle", "name": "Toggle", "parent": "#canvas", "components": [
      { "type": "RectTransform", "anchoredPosition": [0, 200], "sizeDelta": [80, 80] },
      { "type": "Image", "color": "#808080" }, { "type": "Toggle", "isOn": true, "graphic": "#check/Image" } ] },
  { "id": "check", "name": "Check", "parent": "#toggle", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20] },
      { "type": "Image", "color": "#000000" } ] },
  { "id": "field", "name": "Field", "parent": "#canvas", "components": [
      { "type": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [600, 80] },
      { "type": "Image", "color": "#ffffff" },
      { "type": "InputField", "textComponent": "#fieldText/Text", "characterLimit": 8 } ] },
  { "id": "fieldText", "name": "FieldText", "parent": "#field", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, 0] },
      { "type": "Text", "fontSize": 40, "color": "#000000", "alignment": "Left" } ] }
] })";

// Loads kPanel into a harness of its own, so each test starts with fresh controls. The 960 x 540
// size matters: every pointer position used with the panel is a canvas position halved, such as
// Ok's centre (200, 100) at pixel (100, 50).
struct Panel {
    platform::testing::Harness h{{.product = std::nullopt, .screenWidth = 960, .screenHeight = 540}};
    Panel() { h.loadSceneText("Panel", kPanel); }
    // Looks the object up by its "name", not its "id", and dereferences both results unchecked:
    // the object must exist and hold a T. The reference lasts only as long as that component.
    template <class T>
    T& get(const char* name) {
        return *findObjectByName(name)->getComponent<T>();
    }
    // Press and release fall in separate frames, so the key is up again on return and the next
    // call with the same key counts as a new press. A modifier has to be pressed before the call
    // and released after it.
    void key(KeyCode k) {
        Input::pressKey(k);
        h.step();
        Input::releaseKey(k);
        h.step();
    }
};

}  // namespace

TEST(Ui, ElementsArePlacedByAnchorsAndTheCanvasScalesTheReferenceToTheScreen) {
    Panel p;
    auto& canvas = p.get<Canvas>("Canvas");
    // 960 / 1920 and 540 / 1080 are both 0.5. The canvas's own rectangle stays at the reference
    // size, so the elements' rectangles below do not depend on the screen.
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    EXPECT_EQ(canvas.rect(), (Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(p.get<RectTransform>("Ok").rect(), (Rect{100, 50, 200, 100}));        // pivot at the centre
    EXPECT_EQ(p.get<RectTransform>("Cancel").rect(), (Rect{1620, 930, 200, 100}));  // from the top-right corner
    EXPECT_EQ(p.get<RectTransform>("Check").rect(), (Rect{930, 710, 60, 60}));      // stretched, 10 in from each side
    // The red button is drawn over the cameras' picture at half scale: pixels 50..150 x 25..75.
    platform::Image shot = p.h.capture();
    // (60, 30) lies near the button's lower left corner, away from the centred label whose text
    // would change the colour; (160, 50) is 10 pixels past its right edge.
    EXPECT_EQ(shot.screenPixel(60, 30).r, 255);
    EXPECT_EQ(shot.screenPixel(60, 30).g, 0);
    EXPECT_EQ(shot.screenPixel(160, 50).r, 0);
}

// Ok's centre is at pixel (100, 50) and Cancel's, canvas (1720, 980), at (860, 490). The counters
// only grow, so each later check also shows that the step before it added nothing.
TEST(Ui, AClickIsDownAndUpOnTheSameButton) {
    Panel p;
    int ok = 0, cancel = 0;
    p.get<Button>("Ok").onClick.add([&] { ++ok; });
    p.get<Button>("Cancel").onClick.add([&] { ++cancel; });
    p.h.click(100, 50);  // on the label: the click goes up to the button
    EXPECT_EQ(ok, 1);
    // Down on one, up on the other: neither.
    Input::movePointer({100, 50});
    Input::pressButton(0);
    p.h.step();
    // The pointer moves and the button comes up within one frame, so the release is judged at
    // Cancel, while the press was taken by Ok in the frame before.
    Input::movePointer({860, 490});
    Input::releaseButton(0);
    p.h.step();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 0);
    // Not interactable: nothing.
    p.get<Button>("Cancel").interactable = false;
    p.h.click(860, 490);
    EXPECT_EQ(cancel, 0);
}

TEST(Ui, ASliderTellsOnlyChangesAndSetsWithoutNotifyingWhenAsked) {
    Panel p;
    auto& s = p.get<Slider>("Slider");
    std::vector<float> told;
    s.onValueChanged.add([&](float v) { told.push_back(v); });
    // The scene file already gives 0.5, so this must leave the list empty. The call after it does
    // change the value and moves the fill's right anchor with it, but tells no listener.
    s.setValue(0.5f);  // unchanged
    s.setValueWithoutNotify(0.25f);
    EXPECT_FLOAT_EQ(s.value(), 0.25f);
    EXPECT_FLOAT_EQ(p.get<RectTransform>("Fill").anchorMax().x, 0.25f);
    EXPECT_TRUE(told.empty());
    // 7 is cut to the upper limit 1, and the listener is told the limited value: this is the first
    // entry of the list checked at the end.
    s.setValue(7);  // kept inside the limits
    EXPECT_FLOAT_EQ(s.value(), 1);
    // The track runs over screen x 230..730 (canvas 460..1460); dragging to its left end and past it.
    Input::movePointer({480, 270});
    // Pressing the track takes the value of that place at once: (480 - 230) / 500 = 0.5. The knob
    // is at the right end at this moment, so the press does not have to start on it.
    Input::pressButton(0);
    p.h.step();
    Input::movePointer({230, 270});
    p.h.step();
    // 130 pixels past the left end the value stays at the limit 0. It was 0 already, so this frame
    // tells nothing, and neither does the release.
    Input::movePointer({100, 270});
    p.h.step();
    Input::releaseButton(0);
    p.h.step();
    EXPECT_FLOAT_EQ(s.value(), 0);
    // 1 comes from setValue(7), 0.5 from the press and 0 from the drag to the left end. The
    // comparison is exact, so a repeated value would fail it.
    EXPECT_EQ(told, (std::vector<float>{1, 0.5f, 0}));
    EXPECT_FLOAT_EQ(p.get<RectTransform>("Knob").anchorMin().x, 0);
}

TEST(Ui, TheKeyboardReachesAndUsesEveryControl) {
    Panel p;
    auto& ui = UiSystem::get();
    int ok = 0;
    p.get<Button>("Ok").onClick.add([&] { ++ok; });
    std::vector<std::string> order;
    // The order is that of the objects in the scene, not of their places on the screen: Toggle
    // lies above Slider but comes after it.
    for (Selectable* s : ui.navigationOrder()) order.push_back(s->sceneObject().name());
    EXPECT_EQ(order, (std::vector<std::string>{"Ok", "Cancel", "Slider", "Toggle", "Field"}));

    // Nothing is selected yet, so the first Tab takes the first control of the order. Selecting by
    // key also shows the ring, which is a state apart from the selection itself.
    p.key(KeyCode::Tab);
    EXPECT_EQ(ui.selected()->name(), "Ok");
    EXPECT_TRUE(ui.selectionShown());
    // Enter and Space each press the selected button once; the frame of the release adds no second
    // click, hence exactly 2.
    p.key(KeyCode::Return);
    p.key(KeyCode::Space);
    EXPECT_EQ(ok, 2);
    // Shift+Tab from the first goes round to the last.
    Input::pressKey(KeyCode::LeftShift);
    p.key(KeyCode::Tab);
    Input::releaseKey(KeyCode::LeftShift);
    EXPECT_EQ(ui.selected()->name(), "Field");
    // From Field, three steps forward go round the end: Ok, Cancel, Slider. The arrow keys below
    // act on whatever is selected, so the test stops here if it is not the slider.
    p.key(KeyCode::Tab);
    p.key(KeyCode::Tab);
    p.key(KeyCode::Tab);
    ASSERT_EQ(ui.selected()->name(), "Slider");
    // On a slider the left arrow changes the value and leaves the selection alone. Each press
    // takes off a tenth of the range, 0.5 to 0.4 to 0.3, with a tolerance for float rounding.
    p.key(KeyCode::LeftArrow);
    p.key(KeyCode::LeftArrow);
    EXPECT_NEAR(p.get<Slider>("Slider").value(), 0.3f, 1e-5);
    p.key(KeyCode::DownArrow);  // up and down move the selection
    ASSERT_EQ(ui.selected()->name(), "Toggle");
    p.key(KeyCode::Space);
    EXPECT_FALSE(p.get<Toggle>("Toggle").isOn());
    EXPECT_FALSE(p.get<UiImage>("Check").enabled());  // the check mark goes with it
    // A pointer press takes the ring away.
    p.h.click(5, 5);
    EXPECT_FALSE(ui.selectionShown());
}

// Follows one edit through typing, a change by code, the length limit and the caret keys,
// gathering what both callbacks are told. The steps build on each other: each starts from the text
// the last one left.
TEST(Ui, AnInputFieldTakesTypedTextAndEndsItsEditOnlyByTheUser) {
    Panel p;
    auto& f = p.get<InputField>("Field");
    std::vector<std::string> changed, ended;
    f.onValueChanged.add([&](const std::string& t) { changed.push_back(t); });
    f.onEndEdit.add([&](const std::string& t) { ended.push_back(t); });
    p.h.click(480, 170);  // the field: canvas (960, 340)
    ASSERT_TRUE(f.isFocused());
    // Two of the four letters take two bytes each in UTF-8, so the text must be handled by
    // characters, not by bytes.
    Input::typeText("țară");
    p.h.step();
    EXPECT_EQ(f.text(), "țară");
    f.setText("12");  // code sets the text: value changed, the edit goes on
    EXPECT_TRUE(f.isFocused());
    EXPECT_TRUE(ended.empty());
    // "12" and seven more would make nine characters. Those that fit are taken and the 9 is
    // dropped; the whole batch arrives in one frame and is told as one change.
    Input::typeText("3456789");  // the limit is 8 characters
    p.h.step();
    EXPECT_EQ(f.text(), "12345678");
    p.key(KeyCode::Backspace);
    // Home moves the caret only and tells no change, so the next letter goes in at the front. The
    // result has 8 characters but 9 bytes: the limit counts characters.
    p.key(KeyCode::Home);
    Input::typeText("ă");
    p.h.step();
    EXPECT_EQ(f.text(), "ă1234567");
    EXPECT_EQ(p.get<Text>("FieldText").text, "ă1234567");
    p.key(KeyCode::Return);
    EXPECT_FALSE(f.isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"ă1234567"}));
    // One entry for each change of the text: the first word, setText, the batch cut at the limit,
    // Backspace, and the letter at the front. Home and Enter add none.
    EXPECT_EQ(changed, (std::vector<std::string>{"țară", "12", "12345678", "1234567", "ă1234567"}));
    // Space while not editing starts nothing; Enter on the selected field edits it again.
    p.key(KeyCode::Return);
    EXPECT_TRUE(f.isFocused());
    p.h.click(5, 5);  // a click elsewhere ends it
    // The second edit changed nothing, yet its end is told as well: onEndEdit follows the end of
    // an edit, not a change of the text.
    EXPECT_EQ(ended.size(), 2u);
}

TEST(Ui, PointerEnterAndExitReachTheControlUnderThePointer) {
    Panel p;
    auto& ok = p.get<Button>("Ok");
    Input::movePointer({100, 50});
    p.h.step();
    EXPECT_TRUE(ok.isHighlighted());
    EXPECT_EQ(p.get<UiImage>("Ok").tint(), ok.highlightedColor);
    // Canvas (800, 800) is free of controls, so the pointer leaves Ok without entering another
    // one.
    Input::movePointer({400, 400});
    p.h.step();
    EXPECT_FALSE(ok.isHighlighted());
    EXPECT_EQ(p.get<UiImage>("Ok").tint(), ok.normalColor);
    // A hidden control catches nothing.
    findObjectByName("Ok")->setActive(false);
    EXPECT_EQ(UiSystem::get().raycast({100, 50}), nullptr);
}

TEST(Ui, TheAnchoredPositionTweens) {
    Panel p;
    auto& r = p.get<RectTransform>("Ok");
    platform::ui::tween::anchoredPosition(r, {400, 300}, 1.0f).setEase(Ease::Linear);
    // Linear from x 200 to 400 in one second gives 300 at half time. The extra frame of 1/60 s
    // moves it by about 3.3 units, which the tolerance of 5 takes in.
    p.h.advance(0.5 + 1.0 / 60);
    EXPECT_NEAR(r.anchoredPosition().x, 300, 5);
    // Runs past the end of the tween, which must stop exactly on its target, not near it.
    p.h.advance(1);
    EXPECT_EQ(r.anchoredPosition(), (Vec2{400, 300}));
}

// An orthographic size of 5.4 shows 10.8 world units over 540 pixels, 50 pixels a unit. The
// canvas's 200 units at scale 0.01 are 2 world units, so the button covers 100 x 100 pixels.
TEST(Ui, AWorldCanvasIsSeenThroughTheCamera) {
    platform::testing::Harness h{{.product = std::nullopt, .screenWidth = 960, .screenHeight = 540}};
    h.loadSceneText("World", R"({ "objects": [
      { "id": "cam", "name": "Cam", "position": [0, 0, -10], "components": [ { "type": "Camera", "orthographicSize": 5.4 } ] },
      { "id": "canvas", "name": "Board", "position": [2, 0, 0], "scale": [0.01, 0.01, 1],
        "components": [ { "type": "Canvas", "renderMode": "WorldSpace", "worldSize": [200, 200] } ] },
      { "id": "b", "name": "B", "parent": "#canvas", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
          { "type": "Image", "color": "#ff00ff" }, { "type": "Button" } ] } ] })");
    int clicks = 0;
    findObjectByName("B")->getComponent<Button>()->onClick.add([&] { ++clicks; });
    // World (2, 0) is screen (480 + 2 * 50, 270).
    h.click(580, 270);
    // The middle of the screen is world x 0, which the board at x 2 does not reach, so the count
    // stays at 1.
    h.click(480, 270);
    EXPECT_EQ(clicks, 1);
    platform::Image shot = h.capture();
    EXPECT_EQ(shot.screenPixel(580, 270).b, 255);
    EXPECT_EQ(shot.screenPixel(580, 270).g, 0);
}

namespace {
// Notes in its per-frame call which control is selected.
class SelectionWatcher : public Component {
    PLATFORM_COMPONENT(SelectionWatcher)
public:
    // One entry a frame, in order; an empty string stands for no selection.
    std::vector<std::string> seen;
    void update() override {
        SceneObject* s = UiSystem::get().selected();
        seen.push_back(s ? s->name() : "");
    }
};
}  // namespace

TEST(Ui, APressSelectsTheControlBeforeThatFramesPerFrameCalls) {
    Panel p;
    auto& watcher = SceneObject::create("Watcher").addComponent<SelectionWatcher>();
    p.h.step();
    Input::movePointer({480, 270});  // the slider
    Input::pressButton(0);
    p.h.step();
    Input::releaseButton(0);
    p.h.step();
    // Guards the indexing below. Counting from the back, the last three entries are the frames
    // before the press, of the press and of the release, however many came earlier.
    ASSERT_GE(watcher.seen.size(), 3u);
    EXPECT_EQ(watcher.seen[watcher.seen.size() - 3], "");
    // If the pointer were handled after the components' update calls, this entry would still be
    // empty and the selection would show only in the release's frame.
    EXPECT_EQ(watcher.seen[watcher.seen.size() - 2], "Slider");  // in the frame of the press
}

// The layout (each shown canvas's elements in order, with their rectangles) is kept from frame to
// frame; a change of anything it is worked out from is seen on the next frame, and a frame
// without one works nothing out again.
TEST(Ui, TheLayoutIsKeptUntilARectACanvasTheHierarchyOrTheScreenChanges) {
    struct Case {
        const char* what;
        Vec2 at;  // screen pixels
        // Run after the case's own panel is loaded. It finds its objects by name at that moment,
        // since none exist yet when the table is built.
        std::function<void()> change;
        const char* before;
        const char* after;
        bool worksItOut;  // an element shown or hidden is read as it is used: nothing to work out
    };
    auto object = [](const char* name) { return findObjectByName(name); };
    // Each point is chosen so that the change alters what lies under it. Resized to 300 wide, Ok
    // spans canvas x 50 to 350, and pixel 170 is canvas 340, formerly outside. With the reference
    // halved or the screen doubled the scale becomes 1, so pixel (250, 120) falls into Ok's
    // 100..300 x 50..150. Under Cancel, whose corner is (1620, 930), Ok covers 1720..1920 x
    // 980..1080 and lies over its parent at canvas (1800, 1000).
    const Case cases[] = {
        {"a rect transform moved", {300, 50}, [&] { object("Ok")->getComponent<RectTransform>()->setAnchoredPosition({600, 100}); }, "", "Ok", true},
        {"a rect transform resized", {170, 50}, [&] { object("Ok")->getComponent<RectTransform>()->setSizeDelta({300, 100}); }, "", "Ok", true},
        {"the canvas's reference resolution", {250, 120}, [&] { object("Canvas")->getComponent<Canvas>()->referenceResolution = {960, 540}; }, "", "Ok", true},
        {"the screen's size", {250, 120}, [] { Screen::setResolution(1920, 1080, false); }, "", "Ok", true},
        {"an element moved under another", {900, 500}, [&] { object("Ok")->transform().setParent(&object("Cancel")->transform()); }, "Cancel", "Ok", true},
        {"an element added", {400, 400}, [&] {
             // Several changes in a row, all before the next frame: together they may cost only
             // one new layout.
             auto& o = SceneObject::create("New");
             o.transform().setParent(&object("Canvas")->transform());
             auto& r = o.addComponent<RectTransform>();
             r.setAnchors({0, 0}, {0, 0});
             r.setAnchoredPosition({800, 800});
             o.addComponent<UiImage>();
             o.addComponent<Button>();
         }, "", "New", true},
        {"an element destroyed", {100, 50}, [&] { destroyImmediate(*object("Ok")); }, "Ok", "", true},
        {"an element hidden", {100, 50}, [&] { object("Ok")->setActive(false); }, "Ok", "", false},
        {"the canvas hidden", {100, 50}, [&] { object("Canvas")->setActive(false); }, "Ok", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Panel p;
        auto& ui = UiSystem::get();
        // Steps exactly one frame per call, so the build counts below are counts per frame. The
        // answer is the control's name even where its label lies on top, as at Ok's centre.
        auto hoveredAt = [&](Vec2 at) {
            Input::movePointer(at);
            p.h.step();
            SceneObject* o = ui.hovered();
            return o ? o->name() : std::string();
        };
        EXPECT_EQ(hoveredAt(c.at), c.before);
        // Read after a first frame, so the layout built for the fresh panel is not counted.
        const std::uint64_t builds = ui.layoutBuilds();
        // Moving between controls changes their highlight, which must not count as a change of the
        // layout.
        EXPECT_EQ(hoveredAt({100, 50}), "Ok");
        EXPECT_EQ(hoveredAt({860, 490}), "Cancel");
        EXPECT_EQ(hoveredAt(c.at), c.before);
        EXPECT_EQ(ui.layoutBuilds(), builds) << "worked out again on frames without a change";
        c.change();
        EXPECT_EQ(hoveredAt(c.at), c.after);
        // The difference is exact: 0 would mean an old layout was used, 2 that the same change was
        // worked out twice.
        EXPECT_EQ(ui.layoutBuilds() - builds, c.worksItOut ? 1u : 0u);
        // One more frame without a change: the count must stay where it was, so a change is not
        // left marked as pending.
        hoveredAt(c.at);
        EXPECT_EQ(ui.layoutBuilds() - builds, c.worksItOut ? 1u : 0u);
    }
}
