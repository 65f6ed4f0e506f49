// Small fixture scenes drawn by the software renderer and compared with reference pictures
// under tests/platform/golden (set MAGAZINE_UPDATE_GOLDEN=1 to write them anew, then look at
// them before committing).

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/testing/Harness.h"
#include "platform/text/TextRenderer.h"

using namespace platform;

namespace {

std::filesystem::path goldenDir() { return platform::testing::Harness::sourceDir() / "tests/platform/golden"; }

void expectMatchesGolden(const Image& frame, const std::string& name) {
    auto file = goldenDir() / (name + ".png");
    if (std::getenv("MAGAZINE_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(goldenDir());
        frame.savePng(file);
        GTEST_SKIP() << "wrote " << file;
    }
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    Image reference = Image::loadFile(file);
    // Rasterisers may differ by a step of rounding at edges, never in substance.
    ImageDifference d = compareImages(frame, reference, 8);
    long allowed = static_cast<long>(reference.pixels().size() / 200);
    EXPECT_LE(d.differingPixels, allowed) << name << ": " << d.differingPixels << " pixels differ (largest "
                                          << d.maxChannelDelta << ")";
    if (d.differingPixels > allowed) frame.savePng(std::filesystem::temp_directory_path() / (name + "-actual.png"));
}

std::shared_ptr<Sprite> gradient() {
    std::vector<Rgba> pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels.push_back({static_cast<std::uint8_t>(x * 17), static_cast<std::uint8_t>(y * 17), 160, 255});
    return Sprite::create(Texture::create(16, 16, pixels), {0, 0, 16, 16}, {0.5f, 0.5f}, 16);
}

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
    auto text = [](const char* s, Vec3 at, TextAlignment a, Color c, float size) -> TextRenderer& {
        auto& o = SceneObject::create(s);
        o.transform().setPosition(at);
        auto& t = o.addComponent<TextRenderer>();
        t.text = s;
        t.alignment = a;
        t.color = c;
        t.fontSize = size;
        t.boxSize = {4.4f, 1.0f};
        return t;
    };
    text("Școala și țara", {0, 0.8f, 0}, TextAlignment::Center, Color::white(), 5);
    text("Ăla, Âla, Îmi", {0, 0, 0}, TextAlignment::Left, Color::bytes(255, 220, 80), 3.5f);
    auto& wrapped = text("Vezi <link=\"site\">pagina</link> cu\r\nrânduri", {0, -0.8f, 0}, TextAlignment::BottomRight,
                         Color::bytes(180, 255, 180), 3);
    wrapped.boxSize = {4.4f, 0.9f};
    expectMatchesGolden(h.capture(), "text");
}
