/*
 * Drives the magazine reader's detail mode by sending mouse events straight to the objects of the
 * fixture's scene. Entering a page area shows a preview, a click opens the detail picture, and the
 * Back object, CloseDetail or a move to another page closes it. The tests read the outcome from
 * the reader's fields and from sprite names, which the fixture derives from page numbers. Areas,
 * pictures and captions are matched by index, so their order has to agree.
 */
#include <functional>
#include <string>
#include <vector>

#include "MagazineFixture.h"
#include "input/MouseEventProccessor.h"
#include "input/MouseEventSystem.h"
#include "platform/render/Camera.h"

using namespace magazine_test;

namespace {

// From the first spread there is a neighbour, 4-5, and a spread further off, 6-7, for which
// kDetails names no pictures.
const std::vector<std::vector<int>> kThree = {{2, 3}, {4, 5}, {6, 7}};
// Both details of every page of the first two spreads.
const std::vector<std::string> kDetails = {"2_1", "2_2", "3_1", "3_2", "4_1", "4_2", "5_1", "5_2"};
// In the order of the scene's pageColliders: index i stands for detail i % 2 + 1 of the spread's
// page i / 2, so Area2 (i = 2) is "3_1", the first detail of page 3.
const char* const kAreas[] = {"Area0", "Area1", "Area2", "Area3"};

// Goes past hit testing, so an object's position plays no part. The scene text gives the objects
// only a collider; the MouseEventSystem has to be there by the time the fixture's constructor
// returns, since the pointer is used without a check.
void dispatch(platform::SceneObject& o, MouseEventType type) { o.getComponent<MouseEventSystem>()->dispatchMouse(type); }

// Gives "" when the renderer has no sprite. It tells which picture is set, not whether the detail
// is open; detailOpen() answers that.
std::string detailShown(const Reader& r) { return Reader::picture(r.reader->detailView.get()); }

}  // namespace

TEST(DetailMode, EveryDetailAreaPreviewsAndOpensItsOwnPicture) {
    Reader r(kThree, R"(, "detailCaption": "#caption/TextRenderer")", {}, kDetails);
    // Set after the scene has started, which is early enough because the caption is taken when a
    // detail opens.
    r.reader->pages[0].captions = {"Unu", "Doi", "Trei", "Patru"};
    const char* names[] = {"2_1", "2_2", "3_1", "3_2"};
    const char* captions[] = {"Unu", "Doi", "Trei", "Patru"};
    for (int i = 0; i < 4; ++i) {
        dispatch(r.object(kAreas[i]), MouseEventType::ENTER);
        EXPECT_TRUE(r.reader->previewFrame->activeSelf()) << kAreas[i];
        EXPECT_EQ(Reader::picture(r.reader->previewImage.get()), names[i]) << kAreas[i];
        dispatch(r.object(kAreas[i]), MouseEventType::EXIT);
        EXPECT_FALSE(r.reader->previewFrame->activeSelf()) << kAreas[i];

        dispatch(r.object(kAreas[i]), MouseEventType::CLICK);
        // A stop rather than an expectation: the Back click and the checks after it mean nothing
        // without an open detail.
        ASSERT_TRUE(r.reader->detailOpen()) << kAreas[i];
        EXPECT_EQ(detailShown(r), names[i]);
        EXPECT_EQ(r.reader->detailCaption->text, captions[i]);
        dispatch(r.object("Back"), MouseEventType::CLICK);
        EXPECT_FALSE(r.reader->detailOpen());
        // The caption must be emptied on closing, or the text of the last detail would linger.
        EXPECT_EQ(r.reader->detailCaption->text, "");
    }
}

TEST(DetailMode, AnOpenDetailIsNeverSwappedForAnother) {
    Reader r(kThree, "", {}, kDetails);
    dispatch(r.object("Area0"), MouseEventType::CLICK);
    ASSERT_EQ(detailShown(r), "2_1");
    for (const char* area : {"Area1", "Area2", "Area3"}) {
        dispatch(r.object(area), MouseEventType::CLICK);
        EXPECT_EQ(detailShown(r), "2_1") << area;
    }
    // Nor by name, as a page area asks.
    EXPECT_FALSE(r.reader->OpenDetail("3_2"));
    EXPECT_EQ(detailShown(r), "2_1");
    dispatch(r.object("Back"), MouseEventType::CLICK);
    // The same name is accepted once the detail is closed, which proves that the refusal above
    // came from the open detail and not from the name.
    EXPECT_TRUE(r.reader->OpenDetail("3_2"));
    EXPECT_EQ(detailShown(r), "3_2");
    // Without this, the names below would be refused because a detail is open. "4_1" does have a
    // picture, but it belongs to spread 4-5.
    r.reader->CloseDetail();
    // A name that is not a detail of the spread on show opens nothing.
    for (const char* name : {"4_1", "3_3", ""}) EXPECT_FALSE(r.reader->OpenDetail(name)) << name;
    EXPECT_FALSE(r.reader->detailOpen());
}

TEST(DetailMode, OnlyTheSpreadOnShowHoldsDetailImages) {
    Reader r(kThree, "", {}, kDetails);
    EXPECT_EQ(r.reader->detailImages().liveImages(), 4u);
    r.reader->LoadPage(4);
    // Finishes the decodes before the images are counted, so the result does not hang on timing.
    r.reader->finishDecodes();
    // The first spread stays in the cache as a neighbour, but without its details.
    EXPECT_TRUE(r.reader->pages[0].isActiveInCache);
    EXPECT_TRUE(r.reader->pages[0].page);
    EXPECT_TRUE(r.reader->pages[0].detailSprites.empty());
    // Four again and not eight: the pictures of 2-3 were let go when those of 4-5 came in.
    EXPECT_EQ(r.reader->detailImages().liveImages(), 4u);  // 4_1 to 5_2
    std::vector<std::string> held;
    for (auto& s : r.reader->pages[1].detailSprites) held.push_back(s ? s->name : "");
    EXPECT_EQ(held, (std::vector<std::string>{"4_1", "4_2", "5_1", "5_2"}));
    r.reader->LoadPage(6);  // no details at all
    EXPECT_EQ(r.reader->detailImages().liveImages(), 0u);
}

TEST(DetailMode, EveryWayToAnotherPageClosesTheDetailFirstAndTheBarComesBack) {
    struct Case {
        const char* way;
        std::function<void(VirtualRevista&)> act;
        const char* field;  // the page field afterwards
    } cases[] = {
        {"a chapter button of the reader bar", [](VirtualRevista& v) { v.GoChapter(1); }, "6"},
        {"a typed page number", [](VirtualRevista& v) { v.InputFieldEndEdit("4"); }, "4"},
        {"an entry of the contents", [](VirtualRevista& v) { v.LoadPage(4); }, "4"},
        {"opening the contents", [](VirtualRevista& v) { v.OpenContent(); }, "2"},
    };
    for (auto& c : cases) {
        // A fresh reader for each way, so that a page or a hidden button left by one case cannot
        // decide the next.
        Reader r(kThree, R"(, "chapterPageNumbers": [2, 6], "hiddenInDetailMode": ["#next", "#prev"])", {}, kDetails);
        std::vector<std::string> events;
        // The listeners join after the fixture has loaded the first page, so the record starts
        // with the click on Area2: "open", then "closed", then whatever page event follows.
        r.reader->DetailedViewEnabled.add([&](bool open) { events.push_back(open ? "open" : "closed"); });
        r.reader->PageChanged.add([&](int page) { events.push_back("page " + std::to_string(page)); });
        dispatch(r.object("Area2"), MouseEventType::CLICK);
        ASSERT_TRUE(r.reader->detailOpen()) << c.way;
        EXPECT_FALSE(r.reader->nextBtn[0]->activeSelf()) << c.way;
        EXPECT_FALSE(r.reader->prevBtn[0]->activeSelf()) << c.way;

        c.act(*r.reader);
        EXPECT_FALSE(r.reader->detailOpen()) << c.way;
        EXPECT_TRUE(r.reader->canNavigate) << c.way;
        // This flag lives in a shared instance and not in the reader, so a detail that left it off
        // would still affect a later reader.
        EXPECT_TRUE(MouseEventProccessor::Instance().captureMouseMouveEvents) << c.way;
        EXPECT_TRUE(r.reader->nextBtn[0]->activeSelf()) << c.way;
        EXPECT_TRUE(r.reader->prevBtn[0]->activeSelf()) << c.way;
        EXPECT_EQ(r.field(), c.field) << c.way;
        // Guards the index below; a way that never closed the detail would leave only "open" here.
        ASSERT_GE(events.size(), 2u) << c.way;
        EXPECT_EQ(events[1], "closed") << c.way;  // before the page turns
    }
}

TEST(DetailMode, WhatWasHiddenBeforeTheDetailStaysHiddenAfterIt) {
    // Without chapter openings the chapter buttons are hidden from the start.
    Reader r(kThree, R"(, "hiddenInDetailMode": ["#next", "#nextChapter"])", {}, kDetails);
    // Makes sure the button really starts hidden, otherwise the last check would prove nothing.
    ASSERT_FALSE(r.reader->nextChapterBtns[0]->activeSelf());
    dispatch(r.object("Area0"), MouseEventType::CLICK);
    EXPECT_FALSE(r.reader->nextBtn[0]->activeSelf());
    dispatch(r.object("Back"), MouseEventType::CLICK);
    EXPECT_TRUE(r.reader->nextBtn[0]->activeSelf());
    EXPECT_FALSE(r.reader->nextChapterBtns[0]->activeSelf());
}

TEST(DetailMode, ThePreviewLiesInsideTheViewNextToItsArea) {
    Reader r(kThree, "", {}, kDetails);
    auto& cameraObject = platform::SceneObject::create("Camera");
    cameraObject.transform().setPosition({0, 0, -10});
    auto& camera = cameraObject.addComponent<platform::Camera>();  // 1920 x 1080: x within 9.6, y within 5.4
    // At 100 pixels to the unit the picture is 0.02 units wide, and 0.02 x 150 = 3.
    r.reader->previewFrame->transform().setLocalScale({150, 150, 1});  // a 2 x 2 pixel picture: 3 units
    const platform::Vec3 lo = camera.viewportToWorldPoint({0, 0, 0}), hi = camera.viewportToWorldPoint({1, 1, 0});
    struct Case {
        const char* area;
        platform::Vec3 at;
    } cases[] = {{"Area0", {-3, 0, 0}}, {"Area3", {9.4f, 5.2f, 0}}, {"Area1", {-9.5f, -5.3f, 0}}, {"Area2", {0, 4.5f, 0}}};
    for (auto& c : cases) {
        // Moved before the pointer enters, because the preview is placed on entering. For Area3 at
        // x 9.4 a centred preview would reach 9.4 + 1.5 = 10.9, past the edge at 9.6, so it has to
        // be pushed back.
        r.object(c.area).transform().setPosition(c.at);
        dispatch(r.object(c.area), MouseEventType::ENTER);
        ASSERT_TRUE(r.reader->previewFrame->activeSelf()) << c.area;
        const platform::Bounds b = r.reader->previewImage->bounds();
        // The size must stay 3: fitting the preview into the view by shrinking it does not count.
        EXPECT_NEAR(b.size.x, 3, 0.01) << c.area;
        EXPECT_GE(b.min().x, lo.x - 1e-3) << c.area;
        EXPECT_GE(b.min().y, lo.y - 1e-3) << c.area;
        EXPECT_LE(b.max().x, hi.x + 1e-3) << c.area;
        EXPECT_LE(b.max().y, hi.y + 1e-3) << c.area;
        dispatch(r.object(c.area), MouseEventType::EXIT);
    }
    // Where there is room, the preview stands just above its area and does not cover it.
    r.object("Area0").transform().setPosition({-3, -2, 0});
    // The area is 1 x 1 around (-3, -2), so its upper edge is at -1.5. The preview's lower edge
    // may lie from there up to, but not at, -1.0.
    dispatch(r.object("Area0"), MouseEventType::ENTER);
    const platform::Bounds b = r.reader->previewImage->bounds();
    EXPECT_GE(b.min().y, -1.5f);
    EXPECT_LT(b.min().y, -1.0f);
    EXPECT_NEAR(b.center.x, -3, 1e-3);
}
