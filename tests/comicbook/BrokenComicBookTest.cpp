// A copy of the demo's comic book with an author's mistakes planted in every slide
// (fixtures/broken/cap1comic4.json): the content check refuses it, naming file, slide object and
// action, and a run that opens it logs every mistake with its place before the first slide and
// plays nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/CommandRunner.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// One planted mistake: the slide (object id and name), the action's place and tag, and the text.
struct Planted {
    // The check names the slide by this object id, while the run's log uses the object name below,
    // so both are kept.
    const char* slideId;
    const char* slide;
    // Counts from 0 in the slide's action list, as both reports print it.
    int index;
    const char* tag;
    std::string message;
};

const char* const kLooping = "Cannot have a looping action with WaitToFinish since it will never finish!";

// The single list behind both tests: its entries are searched for one by one, and its size is the
// expected number of errors. A mistake added to the fixture needs an entry here, or the totals no
// longer agree.
std::vector<Planted> planted() {
    // Builds the text for an action that fails its own check; the action's object name comes
    // first. The skip group entries below are written out because their message comes from the
    // order of the slide and has another form.
    auto failed = [](const char* action, const std::string& why) {
        return std::string(action) + " Failed sanity check because: " + why;
    };
    // Both skip group entries of slide 4 quote 2 as the group before them, although the action at
    // place 3 has 1: a group that is refused does not become the measure for the next action.
    return {
        {"slide1", "Slide1Morning", 1, "Roxi walks for ever", failed("RoxiWalksIn", kLooping)},
        {"slide1", "Slide1Morning", 2, "storyteller: the morning", failed("StorytellerMorning", kLooping)},
        {"slide2", "Slide2Orchard", 1, "the wind shakes the tree",
         failed("TreeShakes", "ObjectToAnimate is not set, there is nothing to shake!")},
        {"slide2", "Slide2Orchard", 4, "Roxi's bubble",
         failed("RoxiBubbleWhere", "target is not set, there is nothing to switch on or off!")},
        {"slide2", "Slide2Orchard", 5, "Roxi turns her head this way and that", failed("RoxiLooksAround", kLooping)},
        {"slide2", "Slide2Orchard", 7, "the owl pops up in the tree",
         failed("OwlPopsUp", "ObjectToAnimate is not set, there is nothing to animate!")},
        {"slide3", "Slide3Question", 0, "the picnic panel appears", failed("PanelPicnicFadesIn", kLooping)},
        {"slide3", "Slide3Question", 3, "the child picks the red apple",
         failed("WhichIsTheRedApple",
                "This action must not autoforward. User must answer question before he can continue!")},
        {"slide4", "Slide4Sunset", 1, "storyteller: the end",
         failed("StorytellerEnd", "audioClip is not set, there is nothing to play!")},
        {"slide4", "Slide4Sunset", 3, "the end",
         "Failed sanity check. Skip Group must be incremental, TheEndShows has SkipGroupd 1 while action before it had 2"},
        {"slide4", "Slide4Sunset", 4, "the end pops",
         "Failed sanity check. Skip Group must be incremental, TheEndPops has SkipGroupd 0 while action before it had 2"},
    };
}

// The demo product with the broken comic book in place of chapter 1's.
struct BrokenDemo {
    platform::testing::ScratchFolder dir;
    fs::path product = dir.path() / "demo";
    BrokenDemo() {
        const fs::path source = platform::testing::Harness::sourceDir();
        fs::copy(source / "content/demo", product, fs::copy_options::recursive);
        fs::copy_file(source / "tests/comicbook/fixtures/broken/cap1comic4.json", product / "scenes/cap1comic4.json",
                      fs::copy_options::overwrite_existing);
    }
};

// Counts matches of part, moving on by one character after each, so overlapping ones count too:
// "aa" occurs twice in "aaa". The part must not be empty.
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(BrokenComicBook, TheCheckRefusesItAndNamesEveryMistakeByFileObjectAndField) {
    BrokenDemo demo;
    auto run = platform::testing::runWithoutDisplay(MAGAZINE_BINARY, {"--check", "--content", demo.product.string()});
    const std::string output = run.out + run.err;
    EXPECT_EQ(run.exitCode, 1) << output;
    for (const Planted& p : planted()) {
        const std::string line = "scenes/cap1comic4.json: error: object '" + std::string(p.slideId) +
                                 "': field 'components[0].ComicBookSlide.actions[" + std::to_string(p.index) +
                                 "]': " + p.message + " (tag '" + p.tag + "')";
        EXPECT_EQ(occurrences(output, line), 1u) << line << "\n" << output;
    }
    EXPECT_NE(output.find(std::to_string(planted().size()) + " errors, 0 warnings"), std::string::npos) << output;
}

TEST(BrokenComicBook, ARunLogsEveryMistakeWithItsPlaceAndPlaysNoSlide) {
    BrokenDemo demo;
    platform::testing::Harness h({.product = demo.product});
    h.loadScene("cap1comic4");
    h.advance(2.0);
    for (const Planted& p : planted()) {
        const std::string line = p.message + " [slide '" + p.slide + "', action " + std::to_string(p.index) +
                                 ", tag '" + p.tag + "']";
        EXPECT_EQ(h.log().count(platform::LogLevel::Error, line), 1u) << line;
    }
    EXPECT_EQ(h.log().count(platform::LogLevel::Error, "Failed sanity check"), planted().size());
    EXPECT_EQ(h.log().count("Starting action:"), 0u);
}
