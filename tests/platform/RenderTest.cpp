#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <fstream>

#include "platform/core/SceneObject.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteSheet.h"
#include "platform/reflection/SceneError.h"
#include "platform/scene/SceneParser.h"
#include "support/Harness.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The other options keep their defaults, so a test states just the frame size that its pixel
// arithmetic depends on.
platform::testing::HarnessOptions screen(int width, int height) {
    platform::testing::HarnessOptions o;
    o.screenWidth = width;
    o.screenHeight = height;
    return o;
}

// With the default of one pixel per unit, a 1 x 1 texture covers one world unit around its centred
// pivot, and the renderer's scale then equals its size in units. Point filtering keeps the colour
// flat up to the edge, so a sample near a border is not a mixture.
std::shared_ptr<Sprite> solid(Rgba colour, int w = 1, int h = 1, float ppu = 1) {
    auto texture = Texture::create(w, h, std::vector<Rgba>(static_cast<std::size_t>(w * h), colour));
    texture->filter = Texture::Filter::Point;
    return Sprite::create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, ppu);
}

// On a screen 200 pixels high, a size of 1 puts 2 units over 200 pixels, which is 100 pixels per
// unit with world (0, 0) at the screen's centre. The returned reference lets a test change the
// viewport or background before the capture.
Camera& addCamera(float orthographicSize = 5.4f) {
    auto& o = SceneObject::create("Main Camera");
    o.transform().setPosition({0, 0, -10});
    auto& cam = o.addComponent<Camera>();
    cam.orthographicSize = orthographicSize;
    return cam;
}

// The order of calls matters as well as the arguments: renderers with equal layer and order are
// drawn in the order they were created.
SpriteRenderer& addSprite(const std::string& name, std::shared_ptr<const Sprite> sprite, Vec3 at, Vec3 scale,
                          const std::string& layer = "Default", int order = 0) {
    auto& o = SceneObject::create(name);
    o.transform().setPosition(at);
    o.transform().setLocalScale(scale);
    auto& r = o.addComponent<SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.sortingLayerName = layer;
    r.sortingOrder = order;
    return r;
}

// Compares red, green and blue but not alpha. The tolerance absorbs rounding to 8 bits: half of
// 255 is 127.5, which may be stored as 127 or 128.
void expectNear(Rgba got, Rgba want, int tolerance = 2) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
}

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};

// A product folder of its own, with images written for the test.
struct TempProduct {
    fs::path dir;
    TempProduct() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and the
        // same string then holds the path of the new folder.
        std::string pattern = (fs::temp_directory_path() / "magazine-product-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        dir = pattern;
        fs::create_directories(dir / "resources/ui");
        fs::create_directories(dir / "scenes");
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before anything loads it. The 100 pixels per unit and the three layer names are
        // what the resource test later relies on.
        std::ofstream(dir / "product.json")
            << R"({"name": "t", "firstScene": "A", "pixelsPerUnit": 100, "sortingLayers": ["Default", "back", "front"]})";
    }
    // The error_code overload reports a failed removal instead of throwing, since an exception
    // leaving a destructor would end the test program.
    ~TempProduct() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

}  // namespace

// World x lands at pixel 200 + 100x, so red covers 150 to 250, green 200 to 300, blue 250 to 350
// and white 290 to 390. Each sample after the first lies where two neighbours overlap, so its
// colour tells which of them was drawn last.
TEST(Render, SortingLayerThenOrderThenCreationDecidesWhatIsOnTop) {
    platform::testing::Harness h(screen(400, 200));
    // The list's order is the drawing order, with later names on top. Red's order of 100 therefore
    // cannot lift it above green's -5 in a later layer.
    SortingLayers::set({"Default", "background", "layer1", "foreground"});
    addCamera(1.0f);  // 100 pixels per unit
    // All three overlap at the centre; the one on the later layer wins although its order is
    // lowest, and among equals the later-created one wins.
    addSprite("high order, early layer", solid(kRed), {0, 0, 0}, {1, 1, 1}, "background", 100);
    addSprite("later layer", solid(kGreen), {0.5f, 0, 0}, {1, 1, 1}, "layer1", -5);
    addSprite("same layer, higher order", solid(kBlue), {1.0f, 0, 0}, {1, 1, 1}, "layer1", 0);
    addSprite("created later, same key", solid(kWhite), {1.4f, 0, 0}, {1, 1, 1}, "layer1", 0);
    Image frame = h.capture();
    ASSERT_EQ(frame.width(), 400);
    expectNear(frame.screenPixel(170, 100), kRed);    // red alone
    expectNear(frame.screenPixel(230, 100), kGreen);  // green over red
    expectNear(frame.screenPixel(280, 100), kBlue);   // blue over green
    expectNear(frame.screenPixel(330, 100), kWhite);  // white over blue
    expectNear(frame.screenPixel(20, 20), kBlack);    // background
}

// Equal layers and orders leave creation order as the sole tie-breaker. Indices divisible by 3
// stay, which is 67 of 200, and the 133 removals happen while the loop is still walking its own
// list.
TEST(Render, RemovedRenderersLeaveTheOthersInCreationOrder) {
    platform::testing::Harness h(screen(100, 100));
    addCamera(1.0f);
    std::vector<Renderer*> made;
    for (int i = 0; i < 200; ++i) made.push_back(&addSprite("r" + std::to_string(i), solid(kRed), {0, 0, 0}, {1, 1, 1}, "Default", 0));
    // Enough removals to close the holes while removing, and a few more left for the draw.
    std::vector<Renderer*> kept;
    // After this loop the entries of made that were not kept point at destroyed renderers, so the
    // comparisons below use kept alone.
    for (int i = 0; i < 200; ++i) {
        if (i % 3 == 0) kept.push_back(made[static_cast<std::size_t>(i)]);
        else platform::destroyImmediate(made[static_cast<std::size_t>(i)]->sceneObject());
    }
    // A renderer created after the removals must come last, not in a place that a removed one left
    // free.
    auto& late = addSprite("late", solid(kRed), {0, 0, 0}, {1, 1, 1}, "Default", 0);
    kept.push_back(&late);
    // Both lists equal kept because the sort keys are all the same; with differing layers or
    // orders the draw order could part from the creation order.
    EXPECT_EQ(Renderer::inDrawOrder(), kept);
    EXPECT_EQ(Renderer::all(), kept);
}

TEST(Render, TheDrawOrderKeptBetweenFramesFollowsEveryChangeOfLayerOrderDepthAndLayerList) {
    platform::testing::Harness h(screen(100, 100));
    SortingLayers::set({"Default", "back", "front"});
    addCamera(1.0f);
    Renderer* a = &addSprite("a", solid(kRed), {0, 0, 0}, {1, 1, 1}, "front");
    Renderer* b = &addSprite("b", solid(kRed), {0, 0, 0}, {1, 1, 1}, "back");
    Renderer* c = &addSprite("c", solid(kRed), {0, 0, 0}, {1, 1, 1}, "Default");
    Renderer* d = &addSprite("d", solid(kRed), {0, 0, 0}, {1, 1, 1}, "Default");
    using List = std::vector<Renderer*>;
    EXPECT_EQ(Renderer::inDrawOrder(), (List{c, d, b, a}));
    EXPECT_EQ(Renderer::inDrawOrder(), (List{c, d, b, a})) << "an unchanged frame keeps its order";

    c->sortingLayerName = "front";
    c->sortingOrder = -1;
    EXPECT_EQ(Renderer::inDrawOrder(), (List{d, b, c, a})) << "a new layer and order";

    // Changed while hidden: its new place is taken when it shows again.
    d->setEnabled(false);
    EXPECT_EQ(Renderer::inDrawOrder(), (List{b, c, a}));
    d->sortingLayerName = "back";
    EXPECT_EQ(Renderer::inDrawOrder(), (List{b, c, a}));
    d->setEnabled(true);
    EXPECT_EQ(Renderer::inDrawOrder(), (List{b, d, c, a}));

    a->sortingOrder = -1;
    a->transform().setPosition({0, 0, 5});
    EXPECT_EQ(Renderer::inDrawOrder(), (List{b, d, a, c})) << "of equal layer and order, the farther first";

    SortingLayers::set({"Default", "front", "back"});
    EXPECT_EQ(Renderer::inDrawOrder(), (List{a, c, b, d})) << "the layer list changed";

    Renderer* e = &addSprite("e", solid(kRed), {0, 0, 0}, {1, 1, 1}, "front", -1);
    platform::destroyImmediate(b->sceneObject());
    EXPECT_EQ(Renderer::inDrawOrder(), (List{a, c, e, d})) << "one came and one went";
}

// At 100 pixels per unit the sprites fill the left and right halves of the frame. The first shows
// multiplication, 255 x 0.5 giving about 128 in green; the second shows blending, where half of
// white over the black background gives about 128 in each channel.
TEST(Render, ColourMultipliesAndAlphaBlends) {
    platform::testing::Harness h(screen(200, 100));
    addCamera(0.5f);
    auto& a = addSprite("a", solid(kWhite), {-0.5f, 0, 0}, {1, 1, 1});
    a.color = {1, 0.5f, 0, 1};
    auto& b = addSprite("b", solid(kWhite), {0.5f, 0, 0}, {1, 1, 1});
    b.color = {1, 1, 1, 0.5f};
    Image frame = h.capture();
    expectNear(frame.screenPixel(50, 50), {255, 128, 0, 255});
    expectNear(frame.screenPixel(150, 50), {128, 128, 128, 255});
}

TEST(Render, OpaquePicturesAreDrawnInTheirColoursAndANewPictureReplacesTheShownOne) {
    // A movie's pictures: words 0x..RRGGBB (the top byte unread), rows from the top.
    auto picture = [](std::uint32_t left, std::uint32_t right) {
        OpaquePixels p = OpaquePixels::make(2, 1);
        p.words[0] = left;
        p.words[1] = right;
        return p;
    };
    platform::testing::Harness h(screen(200, 100));
    addCamera(0.5f);
    auto texture = Texture::create(picture(0x00FF8000u, 0xAA0040C0u));
    texture->filter = Texture::Filter::Point;
    EXPECT_EQ(texture->texel(0, 0), (Rgba{255, 128, 0, 255}));
    EXPECT_EQ(texture->texel(1, 0), (Rgba{0, 64, 192, 255}));  // opaque whatever the top byte holds
    addSprite("movie", Sprite::create(texture, {0, 0, 2, 1}, {0.5f, 0.5f}, 1), {0, 0, 0}, {1, 1, 1});
    Image frame = h.capture();
    expectNear(frame.screenPixel(50, 50), {255, 128, 0, 255}, 0);
    expectNear(frame.screenPixel(150, 50), {0, 64, 192, 255}, 0);

    // The next picture of the same size is what the next frame shows; the previous buffer comes
    // back for the next one to be written into.
    const std::uint64_t version = texture->version();
    OpaquePixels previous = texture->exchangeOpaque(picture(0x0000FF00u, 0x00FFFFFFu));
    EXPECT_EQ(previous.words[0], 0x00FF8000u);
    EXPECT_GT(texture->version(), version);
    frame = h.capture();
    expectNear(frame.screenPixel(50, 50), kGreen, 0);
    expectNear(frame.screenPixel(150, 50), kWhite, 0);
    // A picture of another size gets a texture of its size.
    OpaquePixels wide = OpaquePixels::make(4, 1);
    for (int i = 0; i < 4; ++i) wide.words[i] = i == 0 ? 0x000000FFu : 0x00FF0000u;  // the sprite shows the first two
    texture->exchangeOpaque(std::move(wide));
    EXPECT_EQ(texture->width(), 4);
    frame = h.capture();
    expectNear(frame.screenPixel(50, 50), kBlue, 0);
    expectNear(frame.screenPixel(150, 50), kRed, 0);
    EXPECT_THROW(texture->exchangeOpaque({}), std::invalid_argument);
}

// The headless display blends a partly transparent texel with the one blend SDL has on every
// processor, d + ((s - d) * a >> 8) (whole at a = 255), and not with one of its per-processor
// blitters (x86-64's rounds otherwise): a scripted run's screenshots are the same bytes on x86-64
// and on ARM.
TEST(Render, PartlyTransparentTexelsBlendTheSameOnEveryProcessor) {
    platform::testing::Harness h(screen(64, 32));
    auto& cam = addCamera(16.0f);  // one unit per pixel
    cam.backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    std::vector<Rgba> texels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x) texels.push_back({200, 100, 50, static_cast<std::uint8_t>(x * 17)});
    auto texture = Texture::create(16, 4, texels);
    texture->filter = Texture::Filter::Point;
    addSprite("ramp", Sprite::create(texture, {0, 0, 16, 4}, {0.5f, 0.5f}, 1), {0, 0, 0}, {1, 1, 1});
    Image frame = h.capture();
    const Rgba d = frame.screenPixel(2, 2);
    const auto blend = [](int s, int dc, int a) { return a == 255 ? s : dc + (((s - dc) * a) >> 8); };
    for (int x = 0; x < 16; ++x) {
        const Rgba got = frame.screenPixel(24 + x, 16);
        const int a = x * 17;
        EXPECT_EQ(got.r, blend(200, d.r, a)) << "alpha " << a;
        EXPECT_EQ(got.g, blend(100, d.g, a)) << "alpha " << a;
        EXPECT_EQ(got.b, blend(50, d.b, a)) << "alpha " << a;
    }
}

// Turned and mirrored pictures take the same blend as upright ones. Each sprite is one partly
// transparent colour drawn larger than its texels (a turn of a resized picture is what went
// through an ARGB surface of the renderer's own, blended otherwise on x86-64 than on ARM).
TEST(Render, TurnedAndMirroredPicturesBlendTheSameOnEveryProcessor) {
    platform::testing::Harness h(screen(160, 48));
    auto& cam = addCamera(24.0f);  // one unit per pixel
    cam.backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    struct Turn {
        const char* name;
        float degrees;
        Vec3 scale;
        bool flipX;
    };
    const Turn turns[] = {
        {"a quarter turn", 90, {1, 1, 1}, false},
        {"30 degrees", 30, {1, 1, 1}, false},
        {"mirrored top to bottom", 0, {1, -1, 1}, false},
        {"flipped left to right, turned", 200, {1, 1, 1}, true},
    };
    const int kAlphas = 14;
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i < kAlphas; ++i) {
            const auto alpha = static_cast<std::uint8_t>(17 * (i + 1));
            auto texture = Texture::create(2, 2, std::vector<Rgba>(4, Rgba{200, 100, 50, alpha}));
            // 2 x 2 texels on 6 x 6 pixels.
            auto sprite = Sprite::create(texture, {0, 0, 2, 2}, {0.5f, 0.5f}, 1.0f / 3);
            auto& r = addSprite("s", sprite, {-70.0f + 10.0f * static_cast<float>(i), 15.0f - 10.0f * static_cast<float>(row), 0},
                                turns[row].scale);
            r.transform().setEulerAngles({0, 0, turns[row].degrees});
            r.flipX = turns[row].flipX;
        }
    Image frame = h.capture();
    const Rgba d = frame.screenPixel(1, 1);
    const auto blend = [](int s, int dc, int a) { return dc + (((s - dc) * a) >> 8); };
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(turns[row].name);
        for (int i = 0; i < kAlphas; ++i) {
            const int a = 17 * (i + 1);
            // The four pixels about the sprite's centre lie inside it however it is turned.
            const int cx = 80 - 70 + 10 * i, cy = 24 + 15 - 10 * row;
            for (int dy = -1; dy <= 0; ++dy)
                for (int dx = -1; dx <= 0; ++dx) {
                    const Rgba got = frame.screenPixel(cx + dx, cy + dy);
                    EXPECT_EQ(got.r, blend(200, d.r, a)) << "alpha " << a;
                    EXPECT_EQ(got.g, blend(100, d.g, a)) << "alpha " << a;
                    EXPECT_EQ(got.b, blend(50, d.b, a)) << "alpha " << a;
                }
        }
    }
}

// A partly transparent fill (a slanted line, an interface panel's colour) takes the blend every
// processor shares, like a tinted picture's: s·a/255 + d·(255 − a)/255, each share rounded down.
// SDL's own fill of triangles went through an ARGB surface blended by the x86-64 blitter
// otherwise than on ARM.
TEST(Render, PartlyTransparentFillsBlendTheSameOnEveryProcessor) {
    platform::testing::Harness h(screen(160, 40));
    auto& cam = addCamera(20.0f);  // one unit per pixel
    cam.backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    const int kAlphas = 7;
    for (int i = 0; i < kAlphas; ++i) {
        auto& line = SceneObject::create("line").addComponent<LineRenderer>();
        const float x = -60.0f + 20.0f * static_cast<float>(i);
        line.positions = {{x - 6, -6, 0}, {x + 6, 6, 0}};
        line.width = 4;
        line.color = Color::bytes(200, 100, 50, static_cast<std::uint8_t>(17 + 34 * i));
    }
    Image frame = h.capture();
    const Rgba d = frame.screenPixel(1, 1);
    const auto blend = [](int s, int dc, int a) { return s * a / 255 + dc * (255 - a) / 255; };
    for (int i = 0; i < kAlphas; ++i) {
        const int a = 17 + 34 * i;
        const Rgba got = frame.screenPixel(80 - 60 + 20 * i, 20);
        EXPECT_EQ(got.r, blend(200, d.r, a)) << "alpha " << a;
        EXPECT_EQ(got.g, blend(100, d.g, a)) << "alpha " << a;
        EXPECT_EQ(got.b, blend(50, d.b, a)) << "alpha " << a;
    }
}

// A turned picture from a sheet is sampled smoothly from its own rectangle only: its edge texels
// stand in beyond its edge, and the sheet's next picture never bleeds in.
TEST(Render, ATurnedPictureFromASheetShowsNothingOfItsNeighbour) {
    platform::testing::Harness h(screen(100, 100));
    addCamera(50.0f);  // one unit per pixel
    // A 4 x 2 sheet: red on the left half, green on the right.
    auto sheet = Texture::create(4, 2, {kRed, kRed, kGreen, kGreen, kRed, kRed, kGreen, kGreen});
    for (float degrees : {0.0f, 30.0f, 90.0f, 180.0f}) {
        SCOPED_TRACE(degrees);
        auto& r = addSprite("red", Sprite::create(sheet, {0, 0, 2, 2}, {0.5f, 0.5f}, 1.0f / 20), {0, 0, 0}, {1, 1, 1});
        r.transform().setEulerAngles({0, 0, degrees});
        Image frame = h.capture();
        int red = 0, greenish = 0;
        for (const Rgba& p : frame.pixels()) {
            if (p.g != 0) ++greenish;
            if (p.r == 255) ++red;
        }
        EXPECT_EQ(greenish, 0) << "pixels the sheet's green bled into";
        EXPECT_GE(red, 36 * 36) << "the 40 x 40 picture is mostly full red";
        r.sceneObject().setActive(false);
    }
}

// Three sprites centred at x = -1, 0 and 1 fill 100 pixels each, so they are sampled at 50, 150
// and 250. They share one material while each renderer holds its own effect amount.
TEST(Render, GrayscaleShaderBlendsTowardTheGreyValue) {
    platform::testing::Harness h(screen(300, 100));
    addCamera(0.5f);
    auto shader = Shader::find("Sprites/VETRAGrayScale");
    ASSERT_TRUE(shader);
    auto material = std::make_shared<Material>(shader);
    const float amounts[] = {0.0f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        auto& r = addSprite("s" + std::to_string(i), solid(kRed), {static_cast<float>(i) - 1, 0, 0}, {1, 1, 1});
        r.setSharedMaterial(material);
        // Set on the renderer, not on the material. Were it written through to the shared
        // material, the three sprites would all show the last amount, 1.
        r.setFloat("_EffectAmount", amounts[i]);
    }
    Image frame = h.capture();
    const int grey = 76;  // 0.299 of full red
    expectNear(frame.screenPixel(50, 50), kRed);
    // Halfway between red and grey is (255 + 76) / 2 = 165 in red and 76 / 2 = 38 in the others.
    // The wider tolerance covers the integer division as well as the rounding of the drawn value.
    expectNear(frame.screenPixel(150, 50), {(255 + grey) / 2, grey / 2, grey / 2, 255}, 3);
    expectNear(frame.screenPixel(250, 50), {grey, grey, grey, 255});
    EXPECT_EQ(material->getFloat("_EffectAmount"), 0.0f);  // the shared material keeps its default
}

// At 100 pixels per unit, world (x, y) lands at pixel (100 + 100x, 100 + 100y), with screenPixel
// counting y upward from the bottom. The upper sprite therefore covers x 50 to 150 and y 125 to
// 175, and the lower one y 25 to 75.
TEST(Render, FlipsRotationAndLinesLandWhereTheWorldPutsThem) {
    platform::testing::Harness h(screen(200, 200));
    addCamera(1.0f);
    // A 2x1 texture: red on the left, green on the right.
    auto texture = Texture::create(2, 1, {kRed, kGreen});
    texture->filter = Texture::Filter::Point;
    auto pair = Sprite::create(texture, {0, 0, 2, 1}, {0.5f, 0.5f}, 2);  // 1 x 0.5 units
    auto& plain = addSprite("plain", pair, {0, 0.5f, 0}, {1, 1, 1});
    auto& flipped = addSprite("flipped", pair, {0, -0.5f, 0}, {1, 1, 1});
    // The flip mirrors about the centred pivot, so the colours change sides while the covered area
    // stays the same.
    flipped.flipX = true;
    (void)plain;
    Image frame = h.capture();
    expectNear(frame.screenPixel(80, 150), kRed);
    expectNear(frame.screenPixel(120, 150), kGreen);
    expectNear(frame.screenPixel(80, 50), kGreen);
    expectNear(frame.screenPixel(120, 50), kRed);

    // Turned a quarter turn counter-clockwise, the right half points up.
    plain.transform().setEulerAngles({0, 0, 90});
    // Clears the lower half of the frame; otherwise this sprite would cover pixel (100, 40), which
    // is expected to be black.
    flipped.sceneObject().setActive(false);
    auto& line = SceneObject::create("line").addComponent<LineRenderer>();
    // At y = -0.8 and 0.1 wide, the line covers pixel rows 15 to 25 from x = 10 to 190, so both
    // samples at y = 20 lie well inside it.
    line.positions = {{-0.9f, -0.8f, 0}, {0.9f, -0.8f, 0}};
    line.width = 0.1f;
    line.color = {0, 0, 1, 1};
    frame = h.capture();
    expectNear(frame.screenPixel(100, 160), kGreen);
    expectNear(frame.screenPixel(100, 140), kRed);
    expectNear(frame.screenPixel(40, 20), kBlue);
    expectNear(frame.screenPixel(160, 20), kBlue);
    expectNear(frame.screenPixel(100, 40), kBlack);
}

TEST(Render, ASpriteScaledFarBeyondTheScreenIsDrawnInBoundedMemory) {
    // A dim scaled to cover any screen: the renderer is handed only what lies on the target.
    auto peakKb = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return u.ru_maxrss;
    };
    platform::testing::Harness h(screen(200, 100));
    addCamera(0.5f);  // 100 pixels per unit
    addSprite("below", solid(kWhite), {0, 0, 0}, {2, 1, 1}, "Default", 0);
    // A 4 x 4 picture: its left half green, its right half red, at 40,000 and 80,000 pixels a side.
    std::vector<Rgba> pixels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) pixels.push_back(x < 2 ? kGreen : kRed);
    auto texture = Texture::create(4, 4, pixels);
    texture->filter = Texture::Filter::Point;
    auto picture = Sprite::create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);  // 1 x 1 unit
    auto& dim = addSprite("dim", picture, {0, 0, 0}, {400, 400, 1}, "Default", 1);
    dim.color = {1, 1, 1, 0.5f};
    const long before = peakKb();
    for (float scale : {400.0f, 800.0f}) {
        SCOPED_TRACE(scale);
        dim.transform().setLocalScale({scale, scale, 1});
        // Its centre on the screen's left: green there, half over the white below.
        dim.transform().setPosition({1.0f, 0, 0});
        Image frame = h.capture();
        expectNear(frame.screenPixel(20, 50), {128, 255, 128, 255});
        // Shifted right by a screen, the red half covers the screen instead.
        dim.transform().setPosition({-1.0f, 0, 0});
        frame = h.capture();
        expectNear(frame.screenPixel(180, 50), {255, 128, 128, 255});
    }
    // Turned, it is drawn as well.
    dim.transform().setPosition({0, 0, 0});
    dim.transform().setEulerAngles({0, 0, 30});
    Image turned = h.capture();
    const Rgba centre = turned.screenPixel(60, 50);
    // Undrawn, the white below would show; drawn, one of its halves tints it.
    EXPECT_LT(std::min(centre.r, centre.g), 200) << "nothing drawn";
    // 40,000 pixels square would be 6.4 GB at four bytes a pixel.
    EXPECT_LT(peakKb() - before, 256 * 1024) << "kB more at the peak";
}

// The viewport starts at 0.125 x 300 = 37.5 and is 0.75 x 300 = 225 high, ending at 262.5. The
// camera stands off the origin so that a conversion which ignored its position would fail.
TEST(Render, TheViewportIsDrawnInsideBarsAndConvertsBothWays) {
    platform::testing::Harness h(screen(400, 300));
    auto& cam = addCamera(5.4f);
    cam.rect = {0, 0.125f, 1, 0.75f};  // 4:3 screen letterboxed to 16:9
    cam.backgroundColor = {0, 0, 1, 1};
    cam.transform().setPosition({2, -1, -10});
    Rect px = cam.pixelRect();
    EXPECT_FLOAT_EQ(px.y, 37.5f);
    EXPECT_FLOAT_EQ(px.height, 225.0f);
    Image frame = h.capture();
    // The blue background must fill the viewport alone: y = 10 lies under 37.5 and y = 290 over
    // 262.5, and both stay black.
    expectNear(frame.screenPixel(200, 10), kBlack);   // bar below
    expectNear(frame.screenPixel(200, 290), kBlack);  // bar above
    expectNear(frame.screenPixel(200, 150), kBlue);

    // The camera's position is at the viewport's centre; its top edge is 5.4 units above.
    Vec3 centre = cam.worldToScreenPoint({2, -1, 0});
    EXPECT_NEAR(centre.x, 200, 1e-3);
    EXPECT_NEAR(centre.y, 150, 1e-3);
    EXPECT_NEAR(cam.worldToScreenPoint({2, 4.4f, 0}).y, 262.5, 1e-3);
    // Half the viewport is 9.6 units wide, so the view spans x -7.6 to 11.6 and y -6.4 to 4.4, and
    // the points reach close to its edges. Their z values differ because the screen point has to
    // carry the depth for the way back to restore it.
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{-7.5f, 3.25f, 1}, Vec3{9.6f, -6.4f, 4}}) {
        Vec3 s = cam.worldToScreenPoint(p);
        Vec3 back = cam.screenToWorldPoint(s);
        EXPECT_NEAR(back.x, p.x, 1e-4);
        EXPECT_NEAR(back.y, p.y, 1e-4);
        EXPECT_NEAR(back.z, p.z, 1e-4);
    }
    // An orthographic camera moves the ray's origin with the pixel and keeps its direction, so the
    // top edge of the viewport gives y = 4.4 and still looks straight along z.
    Ray ray = cam.screenPointToRay({200, 262.5f, 0});
    EXPECT_NEAR(ray.origin.x, 2, 1e-4);
    EXPECT_NEAR(ray.origin.y, 4.4, 1e-4);
    EXPECT_EQ(ray.direction, (Vec3{0, 0, 1}));
}

// A scripted run gives the same screenshots on every processor only if a point lands on the same
// float everywhere: each product and sum is rounded as written, never fused into one multiply-add
// (which 64-bit ARM has and the x86-64 baseline has not). The reference rounds each step through
// a volatile, which no compiler may fuse.
TEST(Render, ScreenPointsAreRoundedAsWrittenOnEveryProcessor) {
    platform::testing::Harness h(screen(400, 300));
    auto& cam = addCamera(5.4f);
    cam.rect = {0.1f, 0.125f, 0.8f, 0.75f};
    cam.transform().setPosition({0.3f, -0.7f, -10});
    const Rect r = cam.pixelRect();
    const float halfH = cam.orthographicSize, halfW = cam.orthographicSize * cam.aspect();
    int fused = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vec3 p{-9.0f + 0.00913f * static_cast<float>(i), 5.0f - 0.00517f * static_cast<float>(i), 0};
        volatile float vx = (p.x - 0.3f) / (2 * halfW) + 0.5f, vy = (p.y + 0.7f) / (2 * halfH) + 0.5f;
        volatile float px = vx * r.width, py = vy * r.height;
        const float x = r.x + px, y = r.y + py;
        const Vec3 s = cam.worldToScreenPoint(p);
        if (s.x != x || s.y != y) ++fused;
    }
    EXPECT_EQ(fused, 0) << "points of 2000 that were not rounded as written";
}

TEST(Render, SpritesComeFromTheProductsResourcesAndMissingOnesAreErrors) {
    // Declared before the harness, so the folder is filled before it is loaded and, with
    // destruction in reverse order, is removed after the harness has gone.
    TempProduct product;
    Image picture(4, 2, {10, 20, 30, 255});
    picture.setPixel(0, 0, {255, 0, 0, 255});
    picture.savePng(product.dir / "resources/ui/button.png");
    Image atlas(8, 4, {0, 255, 0, 255});
    atlas.savePng(product.dir / "resources/ui/atlas.png");
    // The sheet sets its own scale of 4 pixels per unit. A sprite without a pivot is allowed, as
    // "left" shows.
    std::ofstream(product.dir / "resources/ui/atlas.json")
        << R"({"pixelsPerUnit": 4, "sprites": {"left": {"rect": [0, 0, 4, 4]}, "right": {"rect": [4, 0, 4, 4], "pivot": [0, 0]}}})";

    platform::testing::HarnessOptions options;
    options.product = product.dir;
    platform::testing::Harness h(options);
    auto sprite = Sprites::load("ui/button");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture()->width(), 4);
    EXPECT_EQ(sprite->texture()->image().pixel(0, 0), (Rgba{255, 0, 0, 255}));
    // The 4 pixel width over the product's 100 pixels per unit gives 0.04.
    EXPECT_FLOAT_EQ(sprite->size().x, 0.04f);
    EXPECT_EQ(Sprites::load("ui/button"), sprite);  // cached
    // A missing name gives an empty pointer instead of an exception, and so does a path that
    // leaves the resources folder. The scene parser below turns the same absence into an error.
    EXPECT_FALSE(Sprites::load("ui/nothing"));
    EXPECT_FALSE(Sprites::load("../outside"));

    auto sheet = SpriteSheet::load("ui/atlas");
    EXPECT_EQ(sheet->names(), (std::vector<std::string>{"left", "right"}));
    auto right = sheet->getSprite("right");
    ASSERT_TRUE(right);
    EXPECT_EQ(right->rect(), (Rect{4, 0, 4, 4}));
    EXPECT_EQ(right->pivot(), (Vec2{0, 0}));
    EXPECT_NE(sheet->getSprite("right"), right);  // every call gives the caller its own sprite
    EXPECT_FALSE(sheet->getSprite("middle"));

    // The part after # picks a sprite from a sheet, while a plain path names a whole image.
    h.loadSceneText("A", R"({"objects": [
        {"id": "b", "components": [{"type": "SpriteRenderer", "sprite": "ui/button", "sortingLayer": "front"}]},
        {"id": "c", "components": [{"type": "SpriteRenderer", "sprite": "ui/atlas#left", "material": "Sprites/VETRAGrayScale",
                                    "materialProperties": {"_EffectAmount": 0.25}}]}]})");
    auto* b = findObjectByName("b")->getComponent<SpriteRenderer>();
    // The same object as the direct load returned, so scene files and code share one cached
    // sprite.
    EXPECT_EQ(b->sprite, sprite);
    EXPECT_EQ(b->sortingLayerName, "front");
    auto* c = findObjectByName("c")->getComponent<SpriteRenderer>();
    EXPECT_EQ(c->sprite->name, "left");
    EXPECT_FLOAT_EQ(c->getFloat("_EffectAmount"), 0.25f);

    struct Case {
        const char* json;
        const char* message;
    };
    // Each entry breaks one member of an otherwise acceptable component. "middle" is unknown
    // because the product lists just Default, back and front.
    const Case cases[] = {
        {R"({"type": "SpriteRenderer", "sprite": "ui/missing"})", "no sprite resource \"ui/missing\""},
        {R"({"type": "SpriteRenderer", "sprite": "ui/atlas#middle"})", "no sprite resource \"ui/atlas#middle\""},
        {R"({"type": "SpriteRenderer", "sortingLayer": "middle"})", "unknown sorting layer \"middle\""},
        {R"({"type": "SpriteRenderer", "material": "Sprites/Nothing"})", "no shader \"Sprites/Nothing\""},
        {R"({"type": "SpriteRenderer", "color": [2, 0, 0]})", "colour components lie between 0 and 1"},
    };
    for (const Case& k : cases) {
        // The component is wrapped in an object with id x, and the text is given a file name so
        // that the message can say where the fault lies.
        std::string text = std::string(R"({"objects": [{"id": "x", "components": [)") + k.json + "]}]}";
        try {
            parseSceneText(text, "scenes/Bad.json", h.engine().scenes().product().get());
            ADD_FAILURE() << "accepted " << k.json;
        } catch (const SceneError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(k.message), std::string::npos) << what;
            EXPECT_NE(what.find("scenes/Bad.json"), std::string::npos) << what;
            EXPECT_NE(what.find("x"), std::string::npos) << what;
        }
    }
}

TEST(Render, ASheetThatFailsToLoadIsNotReadAgainAndAHugeOneIsRefusedBySize) {
    TempProduct product;
    Image atlas(8, 4, {0, 255, 0, 255});
    atlas.savePng(product.dir / "resources/ui/atlas.png");
    atlas.savePng(product.dir / "resources/ui/huge.png");
    std::ofstream(product.dir / "resources/ui/atlas.json") << R"({"sprites": {"left": {"rect": [0, 0, 4,)";
    {
        // Larger than any content file may be: refused from its size, not read.
        std::ofstream huge(product.dir / "resources/ui/huge.json");
        huge.close();
        fs::resize_file(product.dir / "resources/ui/huge.json", 2LL << 30);
    }
    platform::testing::HarnessOptions options;
    options.product = product.dir;
    platform::testing::Harness h(options);
    const auto& running = *h.engine().scenes().product();
    EXPECT_THROW(Sprites::load(running, "ui/atlas#left"), std::runtime_error);
    // Mended on disk, it is still the same failure: the first one was remembered, so a hundred
    // sprites of one damaged sheet read it once.
    std::ofstream(product.dir / "resources/ui/atlas.json") << R"({"sprites": {"left": {"rect": [0, 0, 4, 4]}}})";
    EXPECT_THROW(Sprites::load(running, "ui/atlas#left"), std::runtime_error);
    EXPECT_FALSE(Sprites::load("ui/atlas#right"));
    try {
        Sprites::load(running, "ui/huge#a");
        ADD_FAILURE() << "a 2 GB sheet was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("is 2147483648 bytes, more than the cap of 16777216 bytes"), std::string::npos)
            << e.what();
    }
}

// The first rectangle starts at 1 and is 2 wide, reaching 3 in a texture of 2. The others have a
// zero scale, by which a size would be divided, and 3 colours for 4 pixels. No harness is needed
// to create either type.
TEST(Render, SpritesAndTexturesRefuseImpossibleShapes) {
    auto texture = Texture::create(2, 2, std::vector<Rgba>(4));
    EXPECT_THROW(Sprite::create(texture, {1, 1, 2, 2}), std::invalid_argument);
    EXPECT_THROW(Sprite::create(texture, {0, 0, 2, 2}, {0.5f, 0.5f}, 0), std::invalid_argument);
    EXPECT_THROW(Texture::create(2, 2, std::vector<Rgba>(3)), std::invalid_argument);
    auto whole = Sprite::create(texture, {0, 0, 2, 2}, {0.5f, 0.5f}, 100);
    EXPECT_FLOAT_EQ(whole->size().y, 0.02f);
}

// The sprite is 200/100 by 100/100, so 2 x 1 units, and scaling makes it 4 x 3. Its pivot is the
// lower left corner at (1, 1), which puts the centre at (1 + 2, 1 + 1.5) = (3, 2.5).
TEST(Render, BoundsFollowScalePivotAndPosition) {
    platform::testing::Harness h;
    auto texture = Texture::create(200, 100, std::vector<Rgba>(200 * 100));
    auto sprite = Sprite::create(texture, {0, 0, 200, 100}, {0, 0}, 100);
    auto& r = addSprite("r", sprite, {1, 1, 0}, {2, 3, 1});
    Bounds b = r.bounds();
    EXPECT_NEAR(b.center.x, 3, 1e-5);
    EXPECT_NEAR(b.center.y, 2.5, 1e-5);
    EXPECT_NEAR(b.size.x, 4, 1e-5);
    EXPECT_NEAR(b.size.y, 3, 1e-5);
}

// A sprite's corners are kept between frames: every change above it (a parent's or a
// grandparent's move, scale or turn, a new parent) and every change of its own quad (another
// sprite, a flip) must still move what the next frame draws.
TEST(Render, AChildsCornersFollowEveryChangeAboveItOnTheNextFrame) {
    platform::testing::Harness h(screen(200, 200));
    addCamera(1.0f);  // 100 pixels to the unit, the origin at the screen's centre
    auto& grand = SceneObject::create("grand").transform();
    auto& parent = SceneObject::create("parent").transform();
    parent.setParent(&grand);
    // A quad red on its left half and green on its right, 0.2 units wide.
    auto texture = Texture::create(2, 1, {kRed, kGreen});
    texture->filter = Texture::Filter::Point;
    auto& child = addSprite("child", Sprite::create(texture, {0, 0, 2, 1}, {0.5f, 0.5f}, 10), {0, 0, 0}, {1, 1, 1});
    child.transform().setParent(&parent);
    struct Step {
        const char* what;
        std::function<void()> change;
        Vec3 centre;       // where the quad's centre is then
        Vec3 rightward;    // from the centre to the middle of its right edge
    } steps[] = {
        {"the parent moves", [&] { parent.setLocalPosition({0.5f, 0, 0}); }, {0.5f, 0, 0}, {0.1f, 0, 0}},
        {"the grandparent moves", [&] { grand.setLocalPosition({0, 0.1f, 0}); }, {0.5f, 0.1f, 0}, {0.1f, 0, 0}},
        {"the parent scales", [&] { parent.setLocalScale({2, 2, 1}); }, {0.5f, 0.1f, 0}, {0.2f, 0, 0}},
        {"the grandparent turns", [&] { grand.setLocalEulerAngles({0, 0, 90}); }, {0, 0.6f, 0}, {0, 0.2f, 0}},
        {"the child flips", [&] { child.flipX = true; }, {0, 0.6f, 0}, {0, -0.2f, 0}},
        {"the child takes a larger sprite", [&] { child.sprite = Sprite::create(texture, {0, 0, 2, 1}, {0.5f, 0.5f}, 5); },
         {0, 0.6f, 0}, {0, -0.4f, 0}},
        {"the child moves up to the grandparent as it is", [&] { child.transform().setParent(&grand, false); },
         {0, 0.1f, 0}, {0, -0.2f, 0}},
        {"the grandparent turns back", [&] { grand.setLocalRotation({}); }, {0, 0.1f, 0}, {-0.2f, 0, 0}},
    };
    auto pixelAt = [](const Image& frame, Vec3 world) {
        return frame.screenPixel(static_cast<int>(std::lround(100 + world.x * 100)), static_cast<int>(std::lround(100 + world.y * 100)));
    };
    h.capture();
    for (const Step& step : steps) {
        step.change();
        h.step();
        const auto& c = child.worldCorners();
        const Vec3 centre = (c[0] + c[2]) * 0.5f, right = (c[1] + c[2]) * 0.5f - centre;
        EXPECT_NEAR(centre.x, step.centre.x, 1e-4) << step.what;
        EXPECT_NEAR(centre.y, step.centre.y, 1e-4) << step.what;
        EXPECT_NEAR(right.x, step.rightward.x, 1e-4) << step.what;
        EXPECT_NEAR(right.y, step.rightward.y, 1e-4) << step.what;
        // What is drawn: the red half beside the centre on the left, the green half on the right.
        SCOPED_TRACE(step.what);
        const Image frame = h.capture();
        expectNear(pixelAt(frame, step.centre + step.rightward * 0.5f), kGreen);
        expectNear(pixelAt(frame, step.centre - step.rightward * 0.5f), kRed);
        expectNear(pixelAt(frame, step.centre + step.rightward * 1.5f), kBlack);
    }
}

// A large picture is uploaded ahead a band of rows a frame, whether or not the frame is drawn;
// drawn before it is whole, it is drawn whole (the rest goes in at that draw), never in part.
TEST(Render, APictureUploadedAheadIsDrawnOnlyWhole) {
    platform::testing::Harness h(screen(100, 100));
    addCamera(0.5f);
    h.display().setUploadBudget(4 * 4);  // one row of a 4-pixel-wide picture a frame
    auto picture = [](Rgba colour) {
        std::shared_ptr<Texture> t = Texture::create(4, 8, std::vector<Rgba>(32, colour));
        t->filter = Texture::Filter::Point;
        return std::shared_ptr<const Texture>(t);
    };
    std::shared_ptr<const Texture> slow = picture(kBlue);
    h.display().prepare(slow);
    EXPECT_FALSE(h.display().prepared(*slow));
    int frames = 0;
    while (!h.display().prepared(*slow) && frames < 20) {
        h.step();
        ++frames;
    }
    EXPECT_TRUE(h.display().prepared(*slow));
    EXPECT_GE(frames, 6) << "eight rows at one row a frame";

    // A second one, drawn when a row of it is in: the whole of it shows.
    std::shared_ptr<const Texture> drawn = picture(kGreen);
    h.display().prepare(drawn);
    ASSERT_FALSE(h.display().prepared(*drawn));
    addSprite("drawn", Sprite::create(drawn, {0, 0, 4, 8}, {0.5f, 0.5f}, 8), {0, 0, 0}, {1, 1, 1});
    const Image frame = h.capture();
    for (int y : {30, 50, 70}) expectNear(frame.screenPixel(50, y), kGreen, 0);
    EXPECT_TRUE(h.display().prepared(*drawn));

    // A small picture is uploaded within the frame's budget before prepare returns; one never
    // prepared counts as prepared (its first draw uploads it).
    h.display().setUploadBudget(std::size_t{1} << 20);
    h.step();
    std::shared_ptr<const Texture> small = picture(kRed);
    h.display().prepare(small);
    EXPECT_TRUE(h.display().prepared(*small));
    EXPECT_TRUE(h.display().prepared(*picture(kWhite)));
}

TEST(Render, ScreenshotsAreWholePngFilesOfTheDisplaysSize) {
    platform::testing::Harness h(screen(64, 48));
    addCamera(1.0f).backgroundColor = {0, 1, 0, 1};
    auto file = h.dataDir() / "shot.png";
    h.display().saveScreenshot(file);
    Image back = Image::loadFile(file);
    EXPECT_EQ(back.width(), 64);
    EXPECT_EQ(back.height(), 48);
    expectNear(back.pixel(10, 10), kGreen);
    // A finished save leaves no temporary file beside the picture.
    EXPECT_FALSE(fs::exists(h.dataDir() / "shot.png.tmp"));
    // The save does not create missing folders; it throws.
    EXPECT_THROW(h.display().saveScreenshot(h.dataDir() / "no/such/folder/x.png"), std::runtime_error);
}

TEST(Render, ScreenResolutionResizesTheOffscreenDisplay) {
    platform::testing::Harness h(screen(320, 240));
    EXPECT_EQ(Screen::width(), 320);
    std::vector<std::pair<int, int>> seen;
    // Listeners receive the new size, once for the single change made before the check.
    Screen::resized().add([&](int w, int h2) { seen.emplace_back(w, h2); });
    Screen::setResolution(640, 360, false);
    EXPECT_EQ(h.capture().width(), 640);
    EXPECT_EQ(Screen::currentResolution(), (Resolution{640, 360, 0}));
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{640, 360}}));
    EXPECT_THROW(Screen::setResolution(0, 360, false), std::invalid_argument);
}
