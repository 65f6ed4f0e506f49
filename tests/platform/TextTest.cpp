/*
 * Checks text from parsing through layout to drawn pixels, along with the rules for text set in
 * scene files. RichText::parse turns markup into plain text and link ranges, layoutText breaks
 * that into lines at a pixel size, and TextRenderer does both for a scene object and maps screen
 * or world points back to links. The two helpers cover the layout tests that need no scene object.
 * Fonts, layouts and scene objects are used only while a Harness is alive, so each test builds one
 * before touching them.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/reflection/SceneError.h"
#include "platform/scene/SceneParser.h"
#include "support/Harness.h"
#include "platform/text/Font.h"
#include "platform/text/TextRenderer.h"

using namespace platform;

namespace {

std::vector<std::string> lineTexts(const TextLayout& l) {
    std::vector<std::string> out;
    for (auto& line : l.lines) out.push_back(line.text);
    return out;
}

// The size is fixed at 20 pixels so that widths measured with Font::get(20) can be compared
// directly with the lines returned here. The line-break cases depend on a box width of 0 adding no
// breaks of its own.
TextLayout lay(const std::string& text, float boxWidth = 0, TextAlignment alignment = TextAlignment::TopLeft) {
    TextLayoutOptions o;
    o.pixelSize = 20;
    o.boxWidth = boxWidth;
    o.alignment = alignment;
    return layoutText(RichText::parse(text), o);
}

}  // namespace

TEST(Text, AlignmentNamesAreExactAndCenterIsOne) {
    EXPECT_EQ(enumFromName<TextAlignment>("Center"), TextAlignment::Center);
    for (const char* other : {"center", "Centre", "Middle", "MiddleCenter", "CENTER"})
        EXPECT_FALSE(enumFromName<TextAlignment>(other)) << other;
    // Every table entry must come back as its own name, so a second name for an existing value
    // would fail here.
    for (auto& [name, value] : EnumNames<TextAlignment>::values) EXPECT_EQ(enumName(value), name);

    platform::testing::Harness h;
    // A misspelt alignment in a scene file has to stop the parse rather than fall back to a
    // default.
    EXPECT_THROW(parseSceneText(R"({"objects": [{"id": "t", "components": [{"type": "TextRenderer", "alignment": "Centre"}]}]})",
                                "scenes/T.json", nullptr),
                 SceneError);
}

TEST(Text, EveryKindOfLineBreakIsOneBreak) {
    platform::testing::Harness h;
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // Counting \r and \n separately would turn the fourth case into five lines instead of three.
    // The last case shows that a break at the very end still opens an empty line.
    const Case cases[] = {
        {"one\r\ntwo", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},
        {"one\rtwo", {"one", "two"}},
        {"one\r\n\r\ntwo", {"one", "", "two"}},
        {"one\n", {"one", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(lineTexts(lay(c.text)), c.lines) << c.text;
}

TEST(Text, WrappingBreaksBetweenWordsAndKeepsLinesInTheBox) {
    platform::testing::Harness h;
    auto font = Font::get(20);
    // One pixel more than the first three words need: they share a line, but the next word no
    // longer fits.
    const float box = static_cast<float>(font->measure("Ana are mere")) + 1;
    TextLayout l = lay("Ana are mere si pere foarte bune", box);
    ASSERT_GE(l.lines.size(), 2u);
    EXPECT_EQ(l.lines[0].text, "Ana are mere");
    for (auto& line : l.lines) {
        EXPECT_LE(line.width, box) << line.text;
        // The space at which a line is broken belongs to neither line.
        EXPECT_NE(line.text.front(), ' ');
        EXPECT_NE(line.text.back(), ' ');
    }
    // A word longer than the box is cut between letters (never inside a letter's bytes).
    TextLayout narrow = lay("ștrumfișor", static_cast<float>(font->measure("ștr")));
    // Joining the pieces must give the word back exactly, so a cut adds no hyphen and loses no
    // letter.
    std::string joined;
    for (auto& line : narrow.lines) joined += line.text;
    EXPECT_EQ(joined, "ștrumfișor");
    EXPECT_GT(narrow.lines.size(), 2u);

    // Centred and right-aligned lines share the box's centre and right edge.
    TextLayout centred = lay("a\nlonger line", 300, TextAlignment::Center);
    // With a 300 pixel box the centre is at 150. The tolerance leaves room for a line start
    // rounded to a whole pixel.
    EXPECT_NEAR(centred.lines[0].x + centred.lines[0].width / 2, 150, 0.6);
    EXPECT_NEAR(centred.lines[1].x + centred.lines[1].width / 2, 150, 0.6);
    TextLayout right = lay("a\nlonger line", 300, TextAlignment::BottomRight);
    EXPECT_NEAR(right.lines[1].x + right.lines[1].width, 300, 1e-3);
}

TEST(Text, RomanianLettersHaveGlyphsAndRender) {
    platform::testing::Harness h;
    auto font = Font::get(32);
    for (char32_t letter : {U'ă', U'â', U'î', U'ș', U'ț', U'Ă', U'Â', U'Î', U'Ș', U'Ț'})
        EXPECT_TRUE(font->hasGlyph(letter)) << static_cast<unsigned>(letter);
    Image picture = font->render("ș");
    ASSERT_FALSE(picture.empty());
    int inked = 0;
    // A picture can have a size and still be blank, so pixels more than half opaque are counted as
    // well.
    for (auto& p : picture.pixels()) inked += p.a > 128;
    EXPECT_GT(inked, 10);
    EXPECT_GT(font->measure("ăîșț"), font->measure("ăî"));
}

TEST(Text, LinksAreFoundUnderAPointThroughTheCamera) {
    RichText rich = RichText::parse(R"(Vezi <link="site">pagina noastră</link> și <link="mail">scrie-ne</link>)");
    EXPECT_EQ(rich.plain, "Vezi pagina noastră și scrie-ne");
    ASSERT_EQ(rich.links.size(), 2u);
    // Link ranges are half-open byte offsets into the plain text, not letter counts. "Vezi " takes
    // 5 bytes and the linked words 15, because "ă" is two, so this range is 5 to 20.
    EXPECT_EQ(rich.plain.substr(rich.links[0].begin, rich.links[0].end - rich.links[0].begin), "pagina noastră");
    EXPECT_EQ(rich.links[1].id, "mail");
    EXPECT_EQ(RichText::parse("<link=\"x\">open").links[0].end, 4u);  // an unclosed link runs to the end
    EXPECT_EQ(RichText::parse("a <link=broken> b").plain, "a <link=broken> b");

    platform::testing::Harness h;
    auto& camObject = SceneObject::create("cam");
    camObject.transform().setPosition({0, 0, -10});
    auto& cam = camObject.addComponent<Camera>();  // 100 px per unit on 1920 x 1080
    auto& o = SceneObject::create("text");
    o.transform().setPosition({1, 2, 0});
    auto& t = o.addComponent<TextRenderer>();
    t.text = "Vezi <link=\"site\">pagina noastră</link> și <link=\"mail\">scrie-ne</link>";
    t.fontSize = 5;
    t.boxSize = {3, 2};
    t.alignment = TextAlignment::TopLeft;
    const TextLayout& l = t.layout();
    // A link that wraps may need more than one box, hence "at least two"; the first and last box
    // still belong to the first and last link.
    ASSERT_GE(l.links.size(), 2u);
    // The middle of each link box, from layout pixels back to world and screen.
    auto screenOf = [&](const TextLayout::LinkBox& b) {
        // Layout pixels run right and down from the box's top left corner, 100 to a unit. The 3 x
        // 2 box is centred on (1, 2), so that corner is (-0.5, 3) and layout pixel (100, 50) is
        // world (0.5, 2.5).
        Vec3 world{1 - 1.5f + (b.x0 + b.x1) / 2 / 100, 2 + 1.0f - (b.y0 + b.y1) / 2 / 100, 0};
        return cam.worldToScreenPoint(world);
    };
    EXPECT_EQ(t.linkAtScreen(screenOf(l.links.front()), cam), "site");
    EXPECT_EQ(t.linkAtScreen(screenOf(l.links.back()), cam), "mail");
    EXPECT_EQ(t.linkAt({1 - 1.45f, 2 + 0.95f, 0}), std::nullopt);  // on "Vezi"
    EXPECT_EQ(t.linkAt({1, 2 - 0.99f, 0}), std::nullopt);          // below the text

    // Drawn, the text leaves ink inside its box and nowhere else.
    Image frame = h.capture();
    auto ink = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += frame.screenPixel(x, y).r > 100;
        return n;
    };
    // World (0, 0) is at screen (960, 540), with y counted upwards, so the box spans x 910 to 1210
    // and y 640 to 840. The sample leaves out its left and bottom edges.
    EXPECT_GT(ink(960 - 50 + 100, 540 + 100 + 50, 960 + 150 + 100, 540 + 300), 100);
    EXPECT_EQ(ink(0, 0, 900, 500), 0);
}

TEST(Text, BestFitPicksTheLargestSizeThatFitsTheBox) {
    platform::testing::Harness h;
    auto& t = SceneObject::create("t").addComponent<TextRenderer>();
    t.text = "Bine ați venit în revista noastră";
    t.boxSize = {4, 1};
    t.bestFit = true;
    t.minFontSize = 2;
    t.maxFontSize = 30;
    float fitted = t.actualFontSize();
    // Lying strictly between the limits shows that a size was searched for, not just taken from
    // one end.
    EXPECT_GT(fitted, 2);
    EXPECT_LT(fitted, 30);
    EXPECT_TRUE(t.layout().fits);
    // The box is one unit high, which is 100 layout pixels; half a pixel is allowed for rounding.
    EXPECT_LE(t.layout().contentHeight, 100.5f);
    t.maxFontSize = static_cast<int>(fitted) + 1;  // one more would not fit
    // Equal limits leave a single candidate: a fitted size of 7 would pin both to 8, which must
    // overflow. The fields are assigned with no refresh call, so layout() has to notice the change
    // itself.
    t.minFontSize = t.maxFontSize;
    EXPECT_FALSE(t.layout().fits);
    t.minFontSize = 2;
    t.boxSize = {8, 2};
    t.maxFontSize = 60;
    EXPECT_GT(t.actualFontSize(), fitted);  // a larger box takes larger letters
    t.bestFit = false;
    t.fontSize = 11;
    EXPECT_EQ(t.actualFontSize(), 11);
    // Font size 10 puts lines one world unit apart.
    t.fontSize = 10;
    EXPECT_NEAR(t.layout().lineHeight, 100, 2);
}

TEST(Text, ATextBeyondTheCapIsRefusedInAFileAndLaidOutOnlyUpToTheCapFromCode) {
    platform::testing::Harness h;
    const std::string big(100 * 1024, 'a');
    for (const char* type : {"TextRenderer", "Text"}) {
        SCOPED_TRACE(type);
        try {
            parseSceneText(std::string(R"({"objects": [{"id": "story", "components": [{"type": ")") + type +
                               R"(", "text": ")" + big + R"("}]}]})",
                           "scenes/Story.json", nullptr);
            // This failure does not end the test, so the second component type is still tried.
            ADD_FAILURE() << "accepted";
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find("a text of 102400 bytes is more than the cap of 8192 bytes"), std::string::npos)
                << e.what();
        }
    }
    // Set by code, it is laid out up to the cap, cut where a letter begins ("ă" is two bytes).
    auto& t = SceneObject::create("t").addComponent<TextRenderer>();
    t.boxSize = {40, 40};
    // This makes 120,000 bytes, while the cap has room for at most 4096 of these letters.
    for (int i = 0; i < 60'000; ++i) t.text += "ă";
    std::size_t laidOut = 0;
    for (auto& line : t.layout().lines) laidOut += line.text.size();
    EXPECT_GT(laidOut, 4000u);
    EXPECT_LE(laidOut, 8192u);
    EXPECT_EQ(laidOut % 2, 0u);
}
