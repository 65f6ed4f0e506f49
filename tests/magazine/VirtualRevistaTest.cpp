/*
 * Drives a magazine reader by its own calls and by mouse events sent to the scene's buttons and
 * areas, then reads the page field, the spread on show and the images held. The reader tests build
 * their reader from a list of spreads, with extra settings and the pages that have details where
 * needed. Pictures may be decoded and uploaded over several frames, so a test finishes the
 * decoding or steps frames before it expects a newly loaded spread on show. A requested opening
 * page has to be set before the reader is built, because the next reader to start takes it.
 */
#include <stdexcept>

#include "MagazineFixture.h"
#include "input/MouseEventProccessor.h"
#include "input/MouseEventSystem.h"
#include "magazine/PageDefinition.h"
#include "platform/render/Display.h"

using namespace magazine_test;

namespace {
// Three double spreads and no single cover page. A spread is addressed by its left page, so the
// lowest page number is 2 and the highest is 6, not 7.
const std::vector<std::vector<int>> kThree = {{2, 3}, {4, 5}, {6, 7}};

// Hands the event straight to the object, with no pointer position or hit test involved. The
// object must carry a MouseEventSystem, as the result of the lookup is used directly.
void dispatch(platform::SceneObject& o, MouseEventType type) { o.getComponent<MouseEventSystem>()->dispatchMouse(type); }
}  // namespace

// The comparisons are read from the spread's side: `5 < spread` holds when the spread has a page
// below 5, and `4 > spread` when it has one above 4. That is how the reader can ask whether a
// spread reaches past a number in one direction.
TEST(PageDefinition, TextFormAndPageNumberOperators) {
    PageDefinition spread;
    spread.pageNumbers = {4, 5};
    PageDefinition cover;
    cover.pageNumbers = {1};
    EXPECT_EQ(spread.ToString(), "4-5");
    EXPECT_EQ(cover.ToString(), "1");
    EXPECT_TRUE(5 < spread);   // 4 is below 5
    EXPECT_FALSE(4 < spread);
    EXPECT_TRUE(4 > spread);   // 5 is above 4
    EXPECT_FALSE(5 > spread);
}

TEST(VirtualRevista, TypedPageNumbersAreMadeEvenAndClamped) {
    Reader r(kThree);
    EXPECT_EQ(r.reader->minPageNumber, 2);
    EXPECT_EQ(r.reader->maxPageNumber, 6);
    EXPECT_EQ(r.shown(), "2-3");  // autoLoad shows the first page
    // Typed text, then the page field and the spread it must lead to. Odd numbers go down to the
    // left page (7 to 6, 5 to 4), numbers out of range go to the nearest end (99 to 6, -3 to 2),
    // and text without a number counts as the first page.
    struct Case {
        const char* typed;
        const char* field;
        const char* spread;
    } cases[] = {{"7", "6", "6-7"}, {"99", "6", "6-7"}, {"-3", "2", "2-3"}, {"abc", "2", "2-3"}, {"", "2", "2-3"}, {"5", "4", "4-5"}};
    for (auto& c : cases) {
        r.reader->InputFieldEndEdit(c.typed);
        r.reader->finishDecodes();
        EXPECT_EQ(r.field(), c.field) << c.typed;
        EXPECT_EQ(r.shown(), c.spread) << c.typed;
    }
}

TEST(VirtualRevista, LeafingForwardAndBackStopsAtTheEnds) {
    Reader r(kThree);
    std::vector<int> changes;
    // Records each announced page, to be compared as one list at the end. A move that is clamped
    // still announces its page: GoPrev at the start gives 2, and the second GoNext at the end
    // gives 6 again. The OVER event adds nothing.
    r.reader->PageChanged.add([&](int p) { changes.push_back(p); });
    r.reader->GoPrev();  // on the first spread: clamps to the first page again
    EXPECT_EQ(r.field(), "2");
    EXPECT_EQ(r.shown(), "2-3");
    dispatch(r.object("Next"), MouseEventType::CLICK);  // the sprite button acts on CLICK
    dispatch(r.object("Next"), MouseEventType::OVER);   // and only on CLICK
    r.reader->finishDecodes();
    EXPECT_EQ(r.shown(), "4-5");
    r.reader->GoNext();
    r.reader->GoNext();  // past the end: stays on the last spread
    r.reader->finishDecodes();
    EXPECT_EQ(r.shown(), "6-7");
    EXPECT_EQ(r.field(), "6");
    dispatch(r.object("Prev"), MouseEventType::CLICK);
    r.reader->finishDecodes();
    EXPECT_EQ(r.shown(), "4-5");
    EXPECT_EQ(changes, (std::vector<int>{2, 4, 6, 6, 4}));
    // A page field that holds no number makes next and previous do nothing.
    r.reader->pageNumberField->setText("x");
    r.reader->GoNext();
    EXPECT_EQ(r.field(), "x");
    EXPECT_EQ(changes.size(), 5u);
    // A page the magazine does not have is refused by the return value, and the spread on show
    // stays.
    EXPECT_FALSE(r.reader->LoadPage(40));
    EXPECT_EQ(r.shown(), "4-5");
}

TEST(VirtualRevista, ChapterJumpsPickTheNearestOpeningInTheirDirection) {
    std::vector<std::vector<int>> spreads;
    for (int p = 2; p <= 24; p += 2) spreads.push_back({p, p + 1});
    // The openings are given out of order on purpose of the search: from page 12 the next one is
    // 20 and the previous one is 10, not 2, so the pick must go by distance and not by place in
    // the list.
    Reader r(spreads, R"(, "chapterPageNumbers": [20, 2, 10])");
    r.reader->LoadPage(12);
    r.reader->GoChapter(1);
    EXPECT_EQ(r.field(), "20");
    r.reader->LoadPage(12);
    dispatch(r.object("PrevChapter"), MouseEventType::CLICK);
    EXPECT_EQ(r.field(), "10");
    r.reader->LoadPage(20);
    r.reader->GoChapter(1);  // no later opening
    EXPECT_EQ(r.field(), "20");
    EXPECT_THROW(r.reader->GoChapter(0), std::invalid_argument);
    try {
        r.reader->GoChapter(2);
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Valid values for direction are -1 and 1!");
    }
}

TEST(VirtualRevista, ChapterButtonsAreHiddenWithoutChapterOpenings) {
    Reader r(kThree);
    EXPECT_FALSE(r.reader->nextChapterBtns[0]->activeSelf());
    EXPECT_FALSE(r.reader->prevChapterBtns[0]->activeSelf());
}

TEST(VirtualRevista, TheCacheHoldsTheCurrentSpreadAndNNeighboursAndFreesTheRest) {
    std::vector<std::vector<int>> spreads;
    for (int p = 2; p <= 20; p += 2) spreads.push_back({p, p + 1});  // ten spreads
    // The last argument names the pages that have a detail picture. Details are held for the
    // current spread alone, while spreads are held for its neighbours too: at index 0 with two
    // neighbours to the right that makes indices 0 to 2.
    Reader r(spreads, "", {2, 3, 10, 11});
    EXPECT_EQ(r.held(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(r.reader->spreadImages().liveImages(), 3u);
    EXPECT_EQ(r.reader->detailImages().liveImages(), 2u);  // 2_1 and 3_1
    // Two detail places for each page of the spread, in the order 2_1, 2_2, 3_1, 3_2. A place
    // without a picture stays in the list as an empty entry, so the index still tells the area.
    ASSERT_EQ(r.reader->pages[0].detailSprites.size(), 4u);
    EXPECT_TRUE(r.reader->pages[0].detailSprites[0]);
    EXPECT_FALSE(r.reader->pages[0].detailSprites[1]);  // 2_2 does not exist

    // The jump from index 0 to index 4 keeps spread 2 of the old window. Spreads 0 and 1 must be
    // freed before 3 to 6 are loaded: 1 + 4 = 5 images, whereas loading first would reach 3 + 4 =
    // 7 and break the peak checked at the end.
    r.reader->LoadPage(10);  // index 4
    r.reader->finishDecodes();
    EXPECT_EQ(r.held(), (std::vector<int>{2, 3, 4, 5, 6}));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(r.reader->pages[i].isActiveInCache, i >= 2 && i <= 6) << i;
    EXPECT_TRUE(r.reader->pages[0].detailSprites.empty());
    EXPECT_EQ(r.reader->detailImages().liveImages(), 2u);  // 10_1 and 11_1 only
    // The unloaded spreads are really gone: the loader counts the images still alive anywhere.
    EXPECT_EQ(r.reader->spreadImages().liveImages(), 5u);
    // Leafing through all of it never holds more than 2N + 1 spreads.
    for (int p = 2; p <= 20; p += 2) {
        r.reader->LoadPage(p);
        r.h.step();
    }
    // The way back takes no frames between the loads, so requests follow each other faster than a
    // frame can settle them; the peak must hold here too.
    for (int p = 20; p >= 2; p -= 2) r.reader->LoadPage(p);
    r.reader->finishDecodes();
    EXPECT_LE(r.reader->spreadImages().peakLiveImages(), 5u);
    EXPECT_EQ(r.held(), (std::vector<int>{0, 1, 2}));
    EXPECT_LE(r.reader->detailImages().peakLiveImages(), 2u);
}

TEST(VirtualRevista, ASpreadStillDecodingShowsNothingUntilItIsReadyNeverTheOldPicture) {
    std::vector<std::vector<int>> spreads;
    for (int p = 2; p <= 20; p += 2) spreads.push_back({p, p + 1});
    // With no neighbours cached, the spread jumped to cannot be ready beforehand, which makes the
    // time of its decoding visible.
    Reader r(spreads, R"(, "neighboringPagesToCache": 0)");
    EXPECT_EQ(r.shown(), "2-3");
    // Switched on after the reader is built, so the first spread is already on show and there is
    // an old picture that could wrongly remain.
    r.decodeOnTheWorker();
    r.reader->LoadPage(10);  // not prefetched: its decode starts now
    EXPECT_TRUE(r.reader->decoding());
    EXPECT_EQ(r.shown(), "");
    // Decoded, but only a frame hands it over: until then the spread shows nothing, however quick
    // the worker was.
    r.reader->spreadImages().waitForWorker();
    EXPECT_TRUE(r.reader->decoding());
    EXPECT_EQ(r.shown(), "");
    r.h.step();
    EXPECT_FALSE(r.reader->decoding());
    EXPECT_EQ(r.shown(), "10-11");
    EXPECT_EQ(r.reader->spreadImages().liveImages(), 1u);
}

TEST(VirtualRevista, ASpreadStillUploadingShowsNothingUntilItIsWholeNeverTheOldPicture) {
    std::vector<std::vector<int>> spreads;
    for (int p = 2; p <= 20; p += 2) spreads.push_back({p, p + 1});
    Reader r(spreads, R"(, "neighboringPagesToCache": 0)");
    r.decodeOnTheWorker();
    // One row of a spread's four a frame: its upload takes frames after its decode.
    r.h.display().setUploadBudget(8 * 4);
    r.reader->LoadPage(10);
    r.reader->spreadImages().waitForWorker();
    int frames = 0;
    // Limited to 20 frames, so an upload that does not finish fails the test instead of hanging
    // it.
    while (r.shown().empty() && frames < 20) {
        EXPECT_TRUE(r.reader->decoding());
        r.h.step();
        ++frames;
        // At one row a frame, at most three of the four rows are uploaded after frame 3, so
        // nothing may be shown before frame 4.
        if (frames < 4) {
            EXPECT_EQ(r.shown(), "") << "frame " << frames << ": the spread is not wholly uploaded";
        }
    }
    EXPECT_EQ(r.shown(), "10-11");
    EXPECT_FALSE(r.reader->decoding());
    // Leafing on while the next spread uploads shows nothing, then that spread.
    r.reader->LoadPage(12);
    r.reader->spreadImages().waitForWorker();
    r.h.step();
    EXPECT_EQ(r.shown(), "");
    EXPECT_TRUE(r.h.stepUntil([&] { return !r.shown().empty(); }, 20));
    EXPECT_EQ(r.shown(), "12-13");
    EXPECT_EQ(r.reader->spreadImages().liveImages(), 1u);
}

TEST(VirtualRevista, AnOpenDetailStopsNavigationAndHoverUntilTheBackButton) {
    std::vector<std::vector<int>> spreads;
    for (int p = 2; p <= 24; p += 2) spreads.push_back({p, p + 1});
    // Pages 2, 3 and 12 have a first detail but no second. On the opening spread Area0 is
    // therefore 2_1, Area1 the absent 2_2 and Area2 3_1.
    Reader r(spreads, R"(, "chapterPageNumbers": [2, 10, 20])", {2, 3, 12});
    std::vector<bool> detailEvents;
    r.reader->DetailedViewEnabled.add([&](bool open) { detailEvents.push_back(open); });
    // Hover previews the highest area over which the pointer is and that has a detail.
    dispatch(r.object("Area1"), MouseEventType::ENTER);  // 2_2: none
    EXPECT_FALSE(r.reader->previewFrame->activeSelf());
    dispatch(r.object("Area2"), MouseEventType::ENTER);  // 3_1
    EXPECT_TRUE(r.reader->previewFrame->activeSelf());
    EXPECT_EQ(r.reader->previewImage->sprite->name, "3_1");
    dispatch(r.object("Area2"), MouseEventType::EXIT);
    EXPECT_FALSE(r.reader->previewFrame->activeSelf());

    dispatch(r.object("Area1"), MouseEventType::CLICK);  // no detail there: nothing
    EXPECT_FALSE(r.reader->detailOpen());
    dispatch(r.object("Area0"), MouseEventType::CLICK);
    ASSERT_TRUE(r.reader->detailOpen());
    EXPECT_EQ(r.reader->detailView->sprite->name, "2_1");
    EXPECT_FALSE(r.reader->canNavigate);
    // This flag lives in an object shared through Instance(), so the reader must set it back when
    // the detail closes; otherwise hovering would stay off.
    EXPECT_FALSE(MouseEventProccessor::Instance().captureMouseMouveEvents);
    r.reader->GoNext();
    r.reader->GoPrev();
    dispatch(r.object("NextChapter"), MouseEventType::CLICK);
    EXPECT_EQ(r.field(), "2");
    dispatch(r.object("Back"), MouseEventType::CLICK);
    EXPECT_FALSE(r.reader->detailOpen());
    EXPECT_TRUE(r.reader->canNavigate);
    EXPECT_TRUE(MouseEventProccessor::Instance().captureMouseMouveEvents);
    dispatch(r.object("NextChapter"), MouseEventType::CLICK);
    EXPECT_EQ(r.field(), "10");
    // One event for opening and one for closing: the clicks on an area without a detail and the
    // refused moves raise none.
    EXPECT_EQ(detailEvents, (std::vector<bool>{true, false}));
}

TEST(VirtualRevista, ALateInitializedSubscriberIsCalledAtOnce) {
    Reader r(kThree);
    ASSERT_TRUE(r.reader->isInitialized);
    int calls = 0;
    // The reader has already started, so the call has to come from within subscribeInitialized;
    // the frames stepped afterwards must not bring a second one.
    r.reader->subscribeInitialized([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    r.h.step(3);
    EXPECT_EQ(calls, 1);
}

TEST(VirtualRevista, TheContentsBlockPreviewUntilTheEndOfTheFrameAfterTheyClose) {
    Reader r(kThree, "", {2});
    std::vector<bool> contentEvents;
    r.reader->ContentHandler.add([&](bool open) { contentEvents.push_back(open); });
    r.reader->OpenContent();
    EXPECT_TRUE(r.reader->BlockPreview());
    dispatch(r.object("Area0"), MouseEventType::CLICK);
    EXPECT_FALSE(r.reader->detailOpen());
    r.reader->CloseContent();
    // The block outlives the closing by the rest of the frame, so a click handled in that same
    // frame does not open the detail lying under the contents.
    EXPECT_TRUE(r.reader->BlockPreview());  // still this frame
    r.h.step();
    EXPECT_FALSE(r.reader->BlockPreview());
    dispatch(r.object("Area0"), MouseEventType::CLICK);
    EXPECT_TRUE(r.reader->detailOpen());
    EXPECT_EQ(contentEvents, (std::vector<bool>{true, false}));
}

TEST(VirtualRevista, ARequestedOpeningPageIsShownFirstOnceAndOnlyWhenTheMagazineHasIt) {
    VirtualRevista::requestOpeningPage(5);
    {
        // Page 5 selects the spread that contains it, and the field keeps the 5 as requested,
        // unlike a typed 5, which becomes 4. The block ends this reader before the next one is
        // built.
        Reader r(kThree);
        EXPECT_EQ(r.shown(), "4-5");
        EXPECT_EQ(r.field(), "5");
    }
    {
        Reader r(kThree);  // taken by the first reader
        EXPECT_EQ(r.shown(), "2-3");
    }
    // The magazine ends at page 7, so the request for page 40 falls back to the first spread.
    VirtualRevista::requestOpeningPage(40);
    Reader r(kThree);
    EXPECT_EQ(r.shown(), "2-3");
}
