/*
 * Checks sequences of child objects that show one child at a time, and a number display built from
 * such sequences with ten frames per position. The fixtures build object trees under a harness
 * that steps frames and keeps the log, and a step has to run before start-up behaviour can be
 * checked. Tests then set an index or number, directly or through fields that the next step picks
 * up, and compare active children, raised events and logged messages.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "support/Harness.h"
#include "visual/MultiDimensionalSpriteArray.h"
#include "visual/ObjectSequence.h"
#include "visual/ObjectSequenceNumberDisplay.h"

using platform::LogLevel;
using platform::SceneObject;

namespace {

// Stays running while its object stays active: a toggled child would stop it.
class Watcher : public platform::Component {
    PLATFORM_COMPONENT(Watcher)
public:
    platform::RoutineHandle handle;
    bool running() const { return handle.running(); }

protected:
    void start() override { handle = startRoutine(waitForever()); }

private:
    static platform::Routine waitForever() {
        while (true) co_yield platform::waitNextFrame();
    }
};

// The children are added after the component but before any step, so the sequence already has its
// full list when its first frame runs. Callers set further options on the returned sequence and
// then step the harness.
ObjectSequence& makeSequence(const std::string& name, int frames, SceneObject* parent = nullptr) {
    auto& o = SceneObject::create(name);
    if (parent) o.transform().setParent(&parent->transform());
    auto& seq = o.addComponent<ObjectSequence>();
    for (int i = 0; i < frames; ++i) {
        auto& child = SceneObject::create(name + "_" + std::to_string(i));
        child.transform().setParent(&o.transform());
        child.addComponent<Watcher>();
        seq.children.push_back(&child);
    }
    return seq;
}

std::vector<bool> activeChildren(const ObjectSequence& seq) {
    std::vector<bool> out;
    for (auto& c : seq.children) out.push_back(c->activeSelf());
    return out;
}

struct Sequences : ::testing::Test {
    platform::testing::Harness h;
    // Holds changes in the order they were raised. Several sequences may write here, so each entry
    // keeps its sender.
    std::vector<std::pair<ObjectSequence*, std::uint32_t>> events;
    void listen(ObjectSequence& seq) {
        seq.CurrentChildChanged.add([this](ObjectSequence* s, std::uint32_t i) { events.emplace_back(s, i); });
    }
};

}  // namespace

TEST_F(Sequences, IndexesBeyondTheLastChildShowTheLastWithAWarning) {
    auto& seq = makeSequence("seq", 4);
    // Listening begins before the first step, so the three events expected at the end also show
    // that displaying child 0 at start raises none.
    listen(seq);
    h.step();
    EXPECT_EQ(activeChildren(seq), (std::vector<bool>{true, false, false, false}));  // shown at start

    seq.setCurrentChildIndex(7);
    EXPECT_EQ(seq.CurrentChildIndex(), 3u);
    EXPECT_EQ(seq.CurrentChild(), seq.children[3].get());
    EXPECT_EQ(activeChildren(seq), (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "Cannot set current sprite index to 7, using 3 instead!"));

    // -1 arrives as the unsigned 4294967295, so it counts as past the end and selects child 3, not
    // child 0.
    seq.setCurrentChildIndex(-1);
    EXPECT_EQ(seq.CurrentChildIndex(), 3u);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "Cannot set current sprite index to 4294967295, using 3 instead!"));
    seq.setCurrentChildIndex(std::uint32_t{1});
    EXPECT_EQ(activeChildren(seq), (std::vector<bool>{false, true, false, false}));
    // The event carries the index after limiting, 3 rather than 7, and is raised again for the
    // second 3 although nothing changed.
    EXPECT_EQ(events, (std::vector<std::pair<ObjectSequence*, std::uint32_t>>{{&seq, 3}, {&seq, 3}, {&seq, 1}}));
}

TEST_F(Sequences, SettingTheShownIndexRaisesTheEventWithoutTogglingChildren) {
    auto& seq = makeSequence("seq", 3);
    listen(seq);
    h.step(2);
    auto* watcher = seq.children[0]->getComponent<Watcher>();
    // Without a running routine here, the check after the set would prove nothing.
    ASSERT_TRUE(watcher->running());
    seq.setCurrentChildIndex(0);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(watcher->running());  // never deactivated

    // Two children active at once (scene data) are reduced to the current one at the next set.
    seq.children[2]->setActive(true);
    seq.setCurrentChildIndex(0);
    EXPECT_EQ(activeChildren(seq), (std::vector<bool>{true, false, false}));
    // Child 0 is active again by now, but switching it back on does not revive a routine that
    // ended when it was switched off.
    EXPECT_FALSE(watcher->running());  // this time every child was switched off first
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(Sequences, AnIndexFromSceneDataIsTakenUpQuietly) {
    // The stored index 9 lies past the three children, and the third saved component is a
    // LineRenderer, which gives the typed lookup below a mismatch.
    h.loadSceneText("Seq", R"({"objects": [
        {"id": "seq", "components": [{"type": "ObjectSequence", "children": ["#a", "#b", "#c"], "_currentChild": 9,
                                      "SavedComponents": ["#a/SpriteRenderer", "#b/SpriteRenderer", "#c/LineRenderer"]}]},
        {"id": "a", "parent": "#seq", "components": [{"type": "SpriteRenderer"}]},
        {"id": "b", "parent": "#seq", "components": [{"type": "SpriteRenderer"}]},
        {"id": "c", "parent": "#seq", "components": [{"type": "LineRenderer"}]}]})");
    auto* seq = platform::findObjectByName("seq")->getComponent<ObjectSequence>();
    EXPECT_EQ(seq->CurrentChildIndex(), 2u);
    EXPECT_EQ(activeChildren(*seq), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(h.log().contains("Cannot set current sprite index"));
    // The scene text does not set this field, so the value is the default.
    EXPECT_EQ(seq->NameOfComponentToSave, "Transform");

    // Saved components by index and kind.
    auto* b = seq->GetSavedComponentAt<platform::SpriteRenderer>(1);
    EXPECT_EQ(b, seq->children[1]->getComponent<platform::SpriteRenderer>());
    // Two nulls would pass the comparison above, so this makes sure that a component was found.
    ASSERT_TRUE(b);
    // Index 5 is first limited to 2, then the LineRenderer there fails the type check, so one call
    // logs both a warning and an error.
    EXPECT_EQ(seq->GetSavedComponentAt<platform::SpriteRenderer>(5), nullptr);  // the last one is no sprite renderer
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "Cannot get saved compoment 5, using 2 instead!"));
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "Type missmatch, returning null"));
    seq->setCurrentChildIndex(0);
    EXPECT_EQ(seq->GetCurrentSavedComponent<platform::SpriteRenderer>(),
              seq->children[0]->getComponent<platform::SpriteRenderer>());
    EXPECT_EQ(seq->GetCurrentSavedComponent<Watcher>(), nullptr);
}

TEST_F(Sequences, RandomStartsAndEmptySequences) {
    std::set<std::uint32_t> seen;
    // If the four indexes are equally likely, all 40 sequences agree with a chance of (1/4)^39, so
    // the check for more than one index is stable.
    for (int i = 0; i < 40; ++i) {
        auto& seq = makeSequence("r" + std::to_string(i), 4);
        seq.startRandom = true;
        listen(seq);
    }
    h.step();
    ASSERT_EQ(events.size(), 40u);  // every random start raises the event
    for (auto& [seq, index] : events) {
        EXPECT_LT(index, 4u);
        EXPECT_EQ(seq->CurrentChild()->activeSelf(), true);
        seen.insert(index);
    }
    EXPECT_GT(seen.size(), 1u);

    auto& empty = SceneObject::create("empty").addComponent<ObjectSequence>();
    h.step();
    // With no children there is no last index to fall back on, so the set warns and the current
    // child stays null.
    empty.setCurrentChildIndex(2);
    EXPECT_EQ(empty.CurrentChild(), nullptr);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "has no children"));
}

namespace {

struct Display : ::testing::Test {
    platform::testing::Harness h;
    ObjectSequenceNumberDisplay* display = nullptr;

    void make(int digits, int startFrom = 0, bool autoHide = true) {
        auto& root = SceneObject::create("display");
        display = &root.addComponent<ObjectSequenceNumberDisplay>();
        display->spritesStartFrom = startFrom;
        display->AutoHideZero = autoHide;
        // Positions are added from the highest digit to the lowest: 305 puts 3 in numbers[0] and 5
        // in numbers[2].
        for (int i = 0; i < digits; ++i) display->numbers.push_back(&makeSequence("digit" + std::to_string(i), 10, &root));
        h.step();  // the first frame draws currentNumber 0
    }
    // Per position: hidden, or the frame shown.
    std::vector<int> shown() const {
        // The values are frame indexes, not digits: when spritesStartFrom is 1, the digit 2 is
        // reported as 1.
        std::vector<int> out;
        for (auto& n : display->numbers)
            out.push_back(n->sceneObject().activeSelf() ? static_cast<int>(n->CurrentChildIndex()) : -1);
        return out;
    }
};

}  // namespace

TEST_F(Display, HidesLeadingZerosAndShowsZeroAsOneDigit) {
    make(3);
    EXPECT_EQ(shown(), (std::vector<int>{-1, -1, 0}));
    display->setNumber(42);
    EXPECT_EQ(shown(), (std::vector<int>{-1, 4, 2}));
    EXPECT_EQ(display->currentNumber, 42);
    display->setNumber(305);
    // The 0 in the middle stays visible because a higher digit stands before it; only leading
    // zeros are hidden.
    EXPECT_EQ(shown(), (std::vector<int>{3, 0, 5}));
    display->setNumber(0);
    EXPECT_EQ(shown(), (std::vector<int>{-1, -1, 0}));

    display->setNumber(1000);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "Cannot display 1000. Maximum amount of digits is: 3"));
    display->setNumber(-5);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "Cannot display -5. Value must be positive."));
    EXPECT_EQ(shown(), (std::vector<int>{-1, -1, 0}));
    // A refused number changes neither the drawn positions nor currentNumber, so both still hold
    // the earlier 0.
    EXPECT_EQ(display->currentNumber, 0);
}

TEST_F(Display, WithoutHidingEveryPositionShows) {
    make(3, 0, false);
    display->setNumber(7);
    EXPECT_EQ(shown(), (std::vector<int>{0, 0, 7}));
}

TEST_F(Display, RedrawsOnRequestAndWhenTheNumberChangesFromOutside) {
    make(2);
    display->setNumber(12);
    std::vector<std::uint32_t> indexes;
    // A set raises the event even for an unchanged index, so listening to the last position
    // reveals every redraw.
    display->numbers[1]->CurrentChildChanged.add([&](ObjectSequence*, std::uint32_t i) { indexes.push_back(i); });
    display->setNumber(12);  // already drawn: nothing
    h.step();
    EXPECT_TRUE(indexes.empty());
    display->reDraw = true;
    h.step();
    EXPECT_EQ(indexes, (std::vector<std::uint32_t>{2}));
    // The request works once: the step that redraws also clears it.
    EXPECT_FALSE(display->reDraw);

    display->currentNumber = 57;  // as an animation would
    h.step();
    EXPECT_EQ(shown(), (std::vector<int>{5, 7}));

    // An impossible number set from outside warns every frame until it changes.
    display->currentNumber = 123;
    h.step(3);
    // Three steps give three warnings, while the positions keep the last number that could be
    // drawn, 57.
    EXPECT_EQ(h.log().count("Cannot display 123. Maximum amount of digits is: 2"), 3u);
    EXPECT_EQ(shown(), (std::vector<int>{5, 7}));
}

TEST_F(Display, FramesCanStartFromAnotherDigit) {
    make(2, 1);
    // With frame 0 showing the digit 1, 0 is before frame 0 and selects the last frame.
    display->setNumber(20);
    // A frame is the digit minus 1, so the 2 in 20 picks frame 1, while the 0 becomes -1, wraps to
    // 4294967295 and is limited to 9.
    EXPECT_EQ(shown(), (std::vector<int>{1, 9}));
    EXPECT_TRUE(h.log().contains("Cannot set current sprite index to 4294967295, using 9 instead!"));
    display->setNumber(0);  // zero alone uses frame 0 itself
    EXPECT_EQ(shown(), (std::vector<int>{-1, 0}));
}

TEST(MultiDimensionalSpriteArray, HoldsRowsOfSequencesOfAGivenSize) {
    VetraUtils::Common::MultiDimensionalSpriteArray row(3);
    EXPECT_EQ(row.Length(), 3);
    // A new row has its full length at once, but its slots are empty until assigned.
    EXPECT_FALSE(row[2]);
    // Valid indexes are 0 to 2; the length itself is already out of range and throws.
    EXPECT_THROW(row[3], std::out_of_range);
}
