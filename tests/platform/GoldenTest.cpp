// Small fixture scenes drawn by the software renderer and compared with reference pictures
// under tests/platform/golden (set MAGAZINE_UPDATE_GOLDEN=1 to write them anew, then look at
// them before committing).

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdint>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteEffects.h"
#include "platform/render/SpriteRenderer.h"
#include "support/Harness.h"
#include "platform/text/TextRenderer.h"

using namespace platform;

namespace {

// Draws small scenes into a frame and compares it with a stored PNG, allowing for slight
// differences. Each test makes its Harness first, then a camera and the objects, and ends by
// handing h.capture() to expectMatchesGolden with a name that becomes the file name, so no two
// tests may use the same one. The sprite pictures are computed here, which keeps the scenes
// independent of image files.
std::filesystem::path goldenDir() { return platform::testing::Harness::sourceDir() / "tests/platform/golden"; }

// GTEST_SKIP, FAIL and ASSERT return from this function only, not from the test that called it, so
// the call belongs at the end of a test.
void expectMatchesGolden(const Image& frame, const std::string& name) {
    auto file = goldenDir() / (name + ".png");
    // Only the presence of the variable counts: setting it to 0 also rewrites the pictures.
    if (std::getenv("MAGAZINE_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(goldenDir());
        frame.savePng(file);
        GTEST_SKIP() << "wrote " << file;
    }
    const auto actual = std::filesystem::temp_directory_path() / (name + "-actual.png");
    if (!std::filesystem::exists(file)) {
        frame.savePng(actual);
        FAIL() << "no reference picture " << file << "; the picture drawn is in " << actual;
    }
    Image reference = Image::loadFile(file);
    // The sizes must agree before the pictures are compared pixel by pixel, so a mismatch ends the
    // check here.
    ASSERT_EQ(frame.width(), reference.width()) << name;
    ASSERT_EQ(frame.height(), reference.height()) << name;
    // Rasterisers may differ by a step of rounding at edges, never in substance.
    ImageDifference d = compareImages(frame, reference, 8);
    // Half a percent of the pixels may differ by more than the tolerance: 96 of the 19200 in a 160
    // by 120 picture, 162 of the 32400 in a 240 by 135 one.
    long allowed = static_cast<long>(reference.pixels().size() / 200);
    // The drawn picture is written just when the check below is about to fail, so the path in its
    // message points to a file from this run.
    if (d.differingPixels > allowed) frame.savePng(actual);
    EXPECT_LE(d.differingPixels, allowed) << name << ": " << d.differingPixels << " of " << reference.pixels().size()
                                          << " pixels differ from " << file << " (largest channel difference "
                                          << d.maxChannelDelta << "); the picture drawn is in " << actual;
}

std::shared_ptr<Sprite> gradient() {
    std::vector<Rgba> pixels;
    // Red grows with x and green with y, each from 0 to 15 * 17 = 255, the most a byte holds. The
    // picture has no mirror symmetry from left to right or top to bottom, so a flip or a turn
    // shows up.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels.push_back({static_cast<std::uint8_t>(x * 17), static_cast<std::uint8_t>(y * 17), 160, 255});
    return Sprite::create(Texture::create(16, 16, pixels), {0, 0, 16, 16}, {0.5f, 0.5f}, 16);
}

// A diamond that fades to transparent at its tips: the particle's picture.
std::shared_ptr<Sprite> diamond() {
    std::vector<Rgba> pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Doubling the coordinates keeps the sums whole although the centre lies between
            // pixels 7 and 8.
            const int d = std::abs(2 * x - 15) + std::abs(2 * y - 15);  // 2 at the centre, 30 at the corners
            // Alpha falls from 231 at d = 2 to 63 at d = 16 and is 0 beyond. Without the cut the
            // formula would go below zero from d = 22 (255 - 264) and wrap to a nearly opaque
            // value in the cast.
            const int a = d > 16 ? 0 : 255 - d * 12;
            pixels.push_back({255, 255, 255, static_cast<std::uint8_t>(a)});
        }
    return Sprite::create(Texture::create(16, 16, pixels), {0, 0, 16, 16}, {0.5f, 0.5f}, 16);
}

// The order serves as both the object's name and its sorting order, so callers number their
// sprites from 0 up. The returned reference lets them flip, tint or give a material to the
// renderer after it is placed.
SpriteRenderer& put(std::shared_ptr<const Sprite> sprite, Vec3 at, float degrees, Vec3 scale, int order) {
    auto& o = SceneObject::create("s" + std::to_string(order));
    o.transform().setPosition(at);
    o.transform().setEulerAngles({0, 0, degrees});
    o.transform().setLocalScale(scale);
    auto& r = o.addComponent<SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.sortingOrder = order;
    return r;
}

platform::testing::HarnessOptions small() {
    platform::testing::HarnessOptions o;
    o.screenWidth = 160;
    o.screenHeight = 120;
    return o;
}

}  // namespace

TEST(Golden, SpritesTurnedFlippedTintedAndGreyInALetterbox) {
    platform::testing::Harness h(small());
    auto& cam = SceneObject::create("cam").addComponent<Camera>();
    cam.orthographicSize = 2.25f;
    // The view takes the middle 90 of 120 pixel rows and leaves a bar of 15 above and below. The
    // camera size is half the visible height, so 4.5 units fill those 90 rows at 20 pixels per
    // unit.
    cam.rect = {0, 0.125f, 1, 0.75f};
    cam.backgroundColor = Color::bytes(40, 40, 60);
    auto g = gradient();
    put(g, {-2.5f, 0.8f, 0}, 0, {1, 1, 1}, 0);
    put(g, {-1.0f, 0.8f, 0}, 30, {1, 1, 1}, 1);
    put(g, {0.5f, 0.8f, 0}, 0, {1, 1, 1}, 2).flipX = true;
    put(g, {2.0f, 0.8f, 0}, 0, {1.5f, 0.75f, 1}, 3).color = {1, 0.5f, 0.5f, 0.75f};
    auto& grey = put(g, {-2.5f, -1.0f, 0}, 0, {1, 1, 1}, 4);
    grey.setSharedMaterial(std::make_shared<Material>(Shader::find("Sprites/VETRAGrayScale")));
    grey.setFloat("_EffectAmount", 1);
    put(g, {-1.8f, -1.3f, 0}, 0, {0.5f, 0.5f, 1}, 5);  // over the grey one
    auto& line = SceneObject::create("line").addComponent<LineRenderer>();
    line.positions = {{0, -1.6f, 0}, {2.6f, -1.6f, 0}, {2.6f, -0.4f, 0}, {0, -0.4f, 0}};
    // Four points give three sides; the loop joins the last point to the first and closes the
    // rectangle.
    line.loop = true;
    line.width = 0.12f;
    line.color = Color::bytes(250, 210, 40);
    expectMatchesGolden(h.capture(), "sprites");
}

TEST(Golden, RomanianTextAlignedInItsBox) {
    platform::testing::HarnessOptions o;
    o.screenWidth = 240;
    o.screenHeight = 135;
    platform::testing::Harness h(o);
    auto& cam = SceneObject::create("cam").addComponent<Camera>();
    cam.orthographicSize = 1.35f;  // 50 pixels per unit
    cam.backgroundColor = Color::bytes(20, 60, 110);
    // The return type is spelled out because a plain auto would drop the reference, and the later
    // change to the wrapped text's box has to reach the renderer in the scene.
    auto text = [](const char* s, Vec3 at, TextAlignment a, Color c, float size) -> TextRenderer& {
        auto& o = SceneObject::create(s);
        o.transform().setPosition(at);
        auto& t = o.addComponent<TextRenderer>();
        t.text = s;
        t.alignment = a;
        t.color = c;
        t.fontSize = size;
        // At 50 pixels per unit the box is 220 pixels wide in a picture of 240, which leaves 10 on
        // each side when centred.
        t.boxSize = {4.4f, 1.0f};
        return t;
    };
    text("Școala și țara", {0, 0.8f, 0}, TextAlignment::Center, Color::white(), 5);
    text("Ăla, Âla, Îmi", {0, 0, 0}, TextAlignment::Left, Color::bytes(255, 220, 80), 3.5f);
    // The link tag and the carriage return with line feed are part of the string, so the picture
    // also pins how markup and line ends are drawn.
    auto& wrapped = text("Vezi <link=\"site\">pagina</link> cu\r\nrânduri", {0, -0.8f, 0}, TextAlignment::BottomRight,
                         Color::bytes(180, 255, 180), 3);
    wrapped.boxSize = {4.4f, 0.9f};
    expectMatchesGolden(h.capture(), "text");
}

TEST(Golden, GreyAndFrozenLooksOverPlainTintedAndHalfGreySprites) {
    platform::testing::Harness h(small());
    auto& cam = SceneObject::create("cam").addComponent<Camera>();
    cam.orthographicSize = 1.5f;
    cam.backgroundColor = Color::bytes(40, 40, 60);
    auto g = gradient();
    put(g, {-1.5f, 0.6f, 0}, 0, {1, 1, 1}, 0);
    SpriteEffects::addGrayscale(put(g, {0, 0.6f, 0}, 0, {1, 1, 1}, 1).sceneObject());
    SpriteEffects::addFrozen(put(g, {1.5f, 0.6f, 0}, 0, {1, 1, 1}, 2).sceneObject());
    // A tinted sprite keeps its tint under the icy look; a half-grey material under it shows
    // nothing of itself; a look taken off leaves the sprite as it was.
    auto& tinted = put(g, {-1.5f, -0.7f, 0}, 0, {1, 1, 1}, 3);
    // The tint is set before the look is added, so the look meets a sprite that already has its
    // colour.
    tinted.color = {1, 0.6f, 0.6f, 1};
    SpriteEffects::addFrozen(tinted.sceneObject());
    auto& half = put(g, {0, -0.7f, 0}, 0, {1, 1, 1}, 4);
    half.setSharedMaterial(std::make_shared<Material>(Shader::find("Sprites/VETRAGrayScale")));
    half.setFloat("_EffectAmount", 0.5f);
    auto& off = put(g, {1.5f, -0.7f, 0}, 0, {1, 1, 1}, 5);
    SpriteEffects::addGrayscale(off.sceneObject());
    // One removal undoes the single look added above and reports true; the second finds nothing
    // and reports false. The sprite is then drawn without the look.
    EXPECT_TRUE(SpriteEffects::removeGrayscale(off.sceneObject()));
    EXPECT_FALSE(SpriteEffects::removeGrayscale(off.sceneObject())) << "it had none left";
    expectMatchesGolden(h.capture(), "looks");
}

TEST(Golden, AStarBurstAtAFixedSeedAndTime) {
    platform::testing::Harness h(small());
    auto& cam = SceneObject::create("cam").addComponent<Camera>();
    cam.orthographicSize = 3;
    cam.backgroundColor = Color::bytes(20, 30, 50);
    auto& o = SceneObject::create("burst");
    // The object stays inactive until its fields are filled in, so the system does not run with a
    // default seed or emission rate.
    o.setActive(false);
    auto& p = o.addComponent<ParticleSystem>();
    p.sprite = diamond();
    // Speeds and sizes are drawn from ranges, so the picture can only repeat with a fixed seed.
    p.randomSeed = 42;
    // With no steady emission, the burst is the only source of particles.
    p.rateOverTime = 0;
    p.bursts = {{0, 24, 1, 0.01f}};
    p.startSpeed = ParticleRange(1.5f, 3);
    p.startSize = ParticleRange(0.3f, 0.6f);
    p.startLifetime = 2;
    p.startColor = Color::bytes(255, 230, 120);
    p.gravityModifier = 0.2f;
    p.sizeOverLifetime.keys = {{0, 1, 0, 0}, {1, 0.3f, 0, 0}};
    p.colorOverLifetime.keys = {{0.3f, Color::white()}, {1, Color{0.6f, 0.8f, 1, 0}}};
    o.setActive(true);
    // After 0.6 s of a 2 s lifetime the burst is 0.3 of the way through its life, level with the
    // first colour key: the particles are still alive and the fade to transparent is yet to come.
    h.advance(0.6);
    expectMatchesGolden(h.capture(), "particles");
}
