// Leafing the reader by a swipe of one finger.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/scene/ContentChecker.h"
#include "magazine/SwipeLeafing.h"
#include "MagazineFixture.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/resources/Product.h"
#include "platform/scene/ContentChecker.h"

using namespace magazine_test;
using platform::Input;
using platform::Vec2;

namespace {

// The swipe cases start on spread 4-5, which has a neighbour on both sides, so a leaf of two pages
// either way lands on a page that exists: 4 + 2 = 6 and 4 - 2 = 2.
const std::vector<std::vector<int>> kSpreads = {{1}, {2, 3}, {4, 5}, {6, 7}};

// One gesture and what must come of it. Distances are shares of the screen, so a row means the
// same gesture whatever size the test screen has.
struct Swipe {
    const char* what;
    float dx, dy;     // shares of the screen's width and height
    int frames;       // over how many frames the finger moves
    int secondFingerAt;  // the frame a second finger goes down at; -1: none
    bool canNavigate;
    int pagesMoved;   // +2 forward, -2 back, 0 none
    bool liftIsAClick;  // the finger's lifting reaches what lies under it
};

}  // namespace

TEST(SwipeLeafing, AQuickSidewaysSwipeLeafsAndNothingElseDoes) {
    const Swipe cases[] = {
        {"to the left: the next spread", -0.4f, 0, 12, -1, true, 2, false},
        {"to the right: the previous spread", 0.4f, 0, 12, -1, true, -2, false},
        {"a flick seen only as the finger lifts", -0.4f, 0, 1, -1, true, 2, true},
        {"too short", -0.05f, 0, 12, -1, true, 0, true},
        {"more up than across", -0.3f, 0.5f, 12, -1, true, 0, true},
        {"too slow: the distance is reached after 0.8 s", -0.4f, 0, 200, -1, true, 0, true},
        {"with a second finger down", -0.4f, 0, 12, 0, true, 0, true},
        {"a second finger joining before the distance is reached: a pinch", -0.4f, 0, 12, 2, true, 0, true},
        {"while a detail is open: still a swipe, but the reader stays", -0.4f, 0, 12, -1, false, 0, false},
    };
    for (const Swipe& c : cases) {
        SCOPED_TRACE(c.what);
        Reader r(kSpreads);
        auto& swipe = r.object("Reader").addComponent<SwipeLeafing>();
        swipe.reader = r.reader;
        r.reader->InputFieldEndEdit("4");
        r.reader->canNavigate = c.canNavigate;
        const float w = static_cast<float>(platform::Screen::width()), h = static_cast<float>(platform::Screen::height());
        const Vec2 from{w / 2, h / 2}, to{from.x + c.dx * w, from.y + c.dy * h};
        Input::beginTouch(0, from);
        // A second finger of frame 0 goes down before the first step, so both fingers are seen in
        // the same frame; the loop below starts at 1 and would miss it.
        if (c.secondFingerAt == 0) Input::beginTouch(1, {10, 10});
        r.h.step();
        bool releasedAsAClick = false;
        // The moves stop one step short of the end: with 12 frames the last one reaches 11/12 of
        // the way, about 0.37 of the width for a swipe of 0.4. With 1 frame the loop does not run,
        // and endTouch alone brings the finger to its goal.
        for (int i = 1; i < c.frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(c.frames);
            if (i == c.secondFingerAt) Input::beginTouch(1, {10, 10});
            Input::moveTouch(0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            r.h.step();
            // Gathered after each step, so that a release reported before the final frame counts
            // as well.
            releasedAsAClick |= Input::getMouseButtonUp(0);
        }
        Input::endTouch(0, to);
        r.h.step();
        releasedAsAClick |= Input::getMouseButtonUp(0);
        EXPECT_EQ(r.field(), std::to_string(4 + c.pagesMoved));
        // A swipe seen before the finger lifts takes the touch: its lifting is no click.
        EXPECT_EQ(releasedAsAClick, c.liftIsAClick);
        // Lifted at the end of the row, since a finger left down would outlast the gesture under
        // test.
        if (c.secondFingerAt >= 0) Input::endTouch(1, {10, 10});
    }
}

TEST(SwipeLeafing, TheCheckReportsASwipeThatCannotLeaf) {
    platform::testing::ScratchFolder folder;
    namespace fs = std::filesystem;
    fs::create_directories(folder.path() / "scenes");
    std::ofstream(folder.path() / "product.json") << R"({"name": "t", "firstScene": "Reader"})";
    // Object 'good' is the control: it has a reader and leaves the limits at their defaults.
    // Object 'bad' breaks three rules at once, with no reader, a share above 1 and a time limit of
    // 0, and must yield an issue for each, so one fault does not hide the next.
    std::ofstream(folder.path() / "scenes/Reader.json") << R"({"objects": [
      {"id": "cam", "name": "Cam", "components": [{"type": "Camera"}]},
      {"id": "reader", "name": "Reader", "components": [{"type": "VirtualRevista"}]},
      {"id": "good", "name": "Good", "components": [{"type": "SwipeLeafing", "reader": "#reader/VirtualRevista"}]},
      {"id": "bad", "name": "Bad", "components": [{"type": "SwipeLeafing", "minDistance": 1.5, "maxSeconds": 0}]}]})";
    platform::testing::Harness h;
    platform::ContentChecker checker(platform::Product::load(folder.path()));
    std::vector<std::string> lines;
    const platform::ContentReport report = checker.run();
    for (auto& issue : report.issues()) lines.push_back(issue.text());
    // Looks for a part of an issue's text, so the expectations hold whatever file prefix or
    // further wording surrounds it.
    auto has = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("object 'bad': field 'components[0].SwipeLeafing.reader': no reader to leaf")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(has("'components[0].SwipeLeafing.minDistance': must be a share")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(has("'components[0].SwipeLeafing.maxSeconds': must be above 0")) << ::testing::PrintToString(lines);
    EXPECT_FALSE(has("object 'good': field 'components[0].SwipeLeafing")) << ::testing::PrintToString(lines);
}
