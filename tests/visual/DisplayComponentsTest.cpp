/*
 * Checks components that shape what is shown: the letterboxed camera, the grey effect, bars, a
 * following camera, a scrolling background and pinned sorting layers. Except for the plain time
 * calculation, a test builds a harness first, then creates scene objects, attaches the component
 * and sets its fields or calls its setters. Results that the component produces in its frame
 * update are read only after a step, while those applied inside a call are read at once. Expected
 * values are worked out from the starting transform, so a base scale or position has to be set
 * before the component records it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "support/Harness.h"
#include "platform/text/TextRenderer.h"
#include "visual/ActualFontSize.h"
#include "visual/BackgroundRepeater.h"
#include "visual/FollowerCam.h"
#include "visual/RendererLayer.h"
#include "visual/ScalingBar.h"
#include "visual/TimeCalculator.h"
#include "visual/VETRACam.h"
#include "visual/VETRAGrayscale.h"

using platform::Camera;
using platform::Rect;
using platform::SceneObject;
using platform::Vec3;

namespace {

// Only the screen size differs from the default options. It has to be fixed before the harness is
// built, because the companion camera fits its viewport to the size it finds when it is added.
platform::testing::HarnessOptions screen(int w, int h) {
    platform::testing::HarnessOptions o;
    o.screenWidth = w;
    o.screenHeight = h;
    return o;
}

// The camera goes on before the companion, since the tests read attachedCamera() and its rectangle
// straight after this call, with no frame in between. Depth -10 keeps the camera clear of the
// objects placed at depth 0. The returned reference belongs to the scene object and is valid only
// while the harness lives.
VETRACam& addCompanion() {
    auto& o = SceneObject::create("Main Camera");
    o.transform().setPosition({0, 0, -10});
    o.addComponent<Camera>();
    return o.addComponent<VETRACam>();
}

// The fractions come out of float divisions, so they are compared with a small tolerance instead
// of exactly.
void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-5);
    EXPECT_NEAR(got.y, want.y, 1e-5);
    EXPECT_NEAR(got.width, want.width, 1e-5);
    EXPECT_NEAR(got.height, want.height, 1e-5);
}

// A single opaque white texel with its pivot in the middle, so a drawn pixel shows a red value of
// 255 and the sprite is centred on its object's position.
std::shared_ptr<platform::Sprite> whitePixel() {
    return platform::Sprite::create(platform::Texture::create(1, 1, {{255, 255, 255, 255}}), {0, 0, 1, 1}, {0.5f, 0.5f}, 1);
}

}  // namespace

// The viewport is the largest 16:9 area that fits, centred, as fractions of the screen. For
// 1600x1200 the full width needs 1600 * 9 / 16 = 900 rows, so the height is 900 / 1200 = 0.75 and
// each bar takes (1 - 0.75) / 2 = 0.125. For 1080x1920 it is 607.5 / 1920 = 0.31640625.
TEST(VETRACam, FitsTheViewportToSixteenByNineWithBars) {
    struct Case {
        int w, h;
        Rect rect;
    };
    const Case cases[] = {
        {1600, 1200, {0, 0.125f, 1, 0.75f}},    // 4:3: bars above and below
        {2560, 1080, {0.125f, 0, 0.75f, 1}},    // 21:9: bars left and right
        {1920, 1080, {0, 0, 1, 1}},             // exactly 16:9: the whole screen
        {1280, 720, {0, 0, 1, 1}},
        {1080, 1920, {0, 0.341796875f, 1, 0.31640625f}},  // portrait
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // Declared inside the loop, so one harness is destroyed before the next is built with
        // another screen size, and the single instance checked below is the companion of this
        // round.
        platform::testing::Harness h(screen(c.w, c.h));
        VETRACam& cam = addCompanion();
        EXPECT_EQ(VETRACam::Instance(), &cam);
        ASSERT_TRUE(cam.attachedCamera());
        expectRect(cam.attachedCamera()->rect, c.rect);
    }
    platform::testing::Harness h;
    VETRACam& cam = addCompanion();
    // The size is handed straight to the method here; the screen itself keeps its own resolution
    // until the next step of the test.
    cam.updateAspect(1600, 1200);  // as after a resolution change
    expectRect(cam.attachedCamera()->rect, {0, 0.125f, 1, 0.75f});
    // The window resized: the bars follow.
    platform::Screen::setResolution(2560, 1080, false);
    // No frame is stepped after the resolution change, so the companion has to refit the viewport
    // within that call.
    expectRect(cam.attachedCamera()->rect, {0.125f, 0, 0.75f, 1});
}

// On a 1600x1200 screen the picture is 900 rows high and covers y 150 to 1050. With 19.2 world
// units across 1600 pixels, one unit is about 83.3 pixels and the world origin falls on pixel
// (800, 600).
TEST(VETRACam, PointerPositionsGoToTheWorldAndBackThroughTheLetterbox) {
    platform::testing::Harness h(screen(1600, 1200));
    VETRACam& companion = addCompanion();
    Camera& cam = *companion.attachedCamera();
    platform::Input::movePointer({800, 1050});  // the top edge of the picture
    // The companion's pointer position is read after a frame has taken in the move.
    h.step();
    EXPECT_EQ(companion.mousePosition(), (Vec3{800, 1050, 0}));
    Vec3 world = cam.screenToWorldPoint(companion.mousePosition());
    EXPECT_NEAR(world.x, 0, 1e-4);
    EXPECT_NEAR(world.y, 5.4, 1e-4);
    // The last point, y = 20, lies in the lower bar. The conversion is linear and does not clamp
    // to the picture, so even that point must come back unchanged.
    for (Vec3 screenPoint : {Vec3{0, 150, 0}, Vec3{1600, 1050, 0}, Vec3{123.5f, 777.25f, 0}, Vec3{800, 20, 0}}) {
        Vec3 back = cam.worldToScreenPoint(cam.screenToWorldPoint(screenPoint));
        EXPECT_NEAR(back.x, screenPoint.x, 1e-2);
        EXPECT_NEAR(back.y, screenPoint.y, 1e-2);
    }
    // The picture's corners: 9.6 units either side of the centre, 5.4 above and below.
    Vec3 corner = cam.screenToWorldPoint({0, 150, 0});
    EXPECT_NEAR(corner.x, -9.6, 1e-3);
    EXPECT_NEAR(corner.y, -5.4, 1e-3);

    // What is drawn sits in the picture, not in the bars.
    auto& dot = SceneObject::create("dot").addComponent<platform::SpriteRenderer>();
    // The dot is 0.3 units wide around (9.4, 5.2), which puts its centre near pixel (1583, 1033),
    // just inside the top right corner of the picture.
    dot.sprite = whitePixel();
    dot.transform().setPosition({9.4f, 5.2f, 0});
    dot.transform().setLocalScale({0.3f, 0.3f, 1});
    platform::Image frame = h.capture();
    Vec3 s = cam.worldToScreenPoint({9.4f, 5.2f, 0});
    EXPECT_EQ(frame.screenPixel(static_cast<int>(s.x), static_cast<int>(s.y)).r, 255);
    // The row is 1033 + 20 = 1053, three rows above the picture's upper edge at 1050, so this
    // pixel belongs to the bar.
    EXPECT_EQ(frame.screenPixel(1590, static_cast<int>(s.y) + 20).r, 0);  // clipped at the bar
}

// One material is shared by the renderers, while the effect amount is stored per renderer, so
// changing one button leaves the others as they were. The braces end the first harness before the
// second part starts with its own.
TEST(VETRAGrayscale, SharedMaterialIntensityAndFallback) {
    {
        platform::testing::Harness h;
        auto& o = SceneObject::create("button");
        auto& r = o.addComponent<platform::SpriteRenderer>();
        r.sprite = whitePixel();
        auto& g = o.addComponent<VETRAGrayscale>();
        auto& o2 = SceneObject::create("other");
        auto& r2 = o2.addComponent<platform::SpriteRenderer>();
        o2.addComponent<VETRAGrayscale>();
        ASSERT_TRUE(VETRAGrayscale::GrayScaleMaterial());
        EXPECT_EQ(r.sharedMaterial(), VETRAGrayscale::GrayScaleMaterial());
        EXPECT_EQ(r2.sharedMaterial(), r.sharedMaterial());
        EXPECT_FLOAT_EQ(r.getFloat("_EffectAmount"), 1);  // intensity 1 by default

        // The stored intensity keeps the value it was given, 1.4, and only the amount sent to the
        // shader is limited to 1.
        g.setIntensity(1.4f);
        EXPECT_FLOAT_EQ(g.Intensity(), 1.4f);
        EXPECT_FLOAT_EQ(r.getFloat("_EffectAmount"), 1);
        g.setIntensity(0.25f);
        EXPECT_FLOAT_EQ(r.getFloat("_EffectAmount"), 0.25f);
        EXPECT_FLOAT_EQ(r2.getFloat("_EffectAmount"), 1);  // each renderer has its own value
        // This applies an amount directly, again limited to the range from 0 to 1, so -3 arrives
        // as 0. The stored intensity stays 0.25, and the frames stepped below must not write it
        // back over a direct apply.
        g.SetEffectIntensity(-3);
        EXPECT_FLOAT_EQ(r.getFloat("_EffectAmount"), 0);
        g.SetGrayScale();
        h.step(2);  // a direct apply stays until the stored intensity changes
        EXPECT_FLOAT_EQ(r.getFloat("_EffectAmount"), 1);
        g.SetColored();
        EXPECT_FLOAT_EQ(r.getFloat("_EffectAmount"), 0);

        SceneObject::create("bare").addComponent<VETRAGrayscale>();
        EXPECT_TRUE(h.log().contains(platform::LogLevel::Warning, "no SpriteRenderer"));
    }
    platform::testing::Harness h;
    // The shader is removed before this harness has any grayscale component, so the material
    // cannot be made. The fallback keeps the renderer's red, green and blue, lowers its alpha from
    // 1 to 0.75 and assigns no shared material.
    platform::Shader::remove("Sprites/VETRAGrayScale");
    auto& o = SceneObject::create("button");
    auto& r = o.addComponent<platform::SpriteRenderer>();
    r.color = {0.2f, 0.4f, 0.6f, 1};
    o.addComponent<VETRAGrayscale>();
    EXPECT_TRUE(h.log().contains(platform::LogLevel::Warning, "Could not load VETRAGrayScale shader!!!!"));
    EXPECT_EQ(r.color, (platform::Color{0.2f, 0.4f, 0.6f, 0.75f}));
    EXPECT_FALSE(r.sharedMaterial());
}

// The setter limits its input to 0..100, and the next frame scales one axis to that share of the
// scale the object had at the start. With y = 2, 30 percent gives 0.6.
TEST(ScalingBar, PercentageIsClampedAndScalesOneAxis) {
    platform::testing::Harness h;
    auto& o = SceneObject::create("bar");
    o.transform().setLocalScale({3, 2, 1});
    auto& bar = o.addComponent<ScalingBar>();
    bar.setPrecentage(150);
    EXPECT_EQ(bar.precentage(), 100);
    bar.setPrecentage(-5);
    EXPECT_EQ(bar.precentage(), 0);
    bar.setPrecentage(30);
    h.step();
    EXPECT_NEAR(o.transform().localScale().y, 0.6, 1e-6);
    EXPECT_EQ(o.transform().localScale().x, 3);  // the other axis keeps its value
    // Switching the axis uses the original x of 3, so 50 percent gives 1.5. The y axis keeps the
    // 0.6 it was last given and is not restored to 2.
    bar.scaleType = ScalingBar::ScaleOn::X;
    bar.setPrecentage(50);
    h.step();
    EXPECT_NEAR(o.transform().localScale().x, 1.5, 1e-6);
    EXPECT_NEAR(o.transform().localScale().y, 0.6, 1e-6);

    EXPECT_FLOAT_EQ(ScalingBar::calculatePrecentage(std::int64_t{1}, std::int64_t{4}), 25);
    // Both operands exceed the 32-bit signed range, so the division has to be carried out on the
    // wide values or in floating point.
    EXPECT_FLOAT_EQ(ScalingBar::calculatePrecentage(std::int64_t{3'000'000'000}, std::int64_t{6'000'000'000}), 50);
    EXPECT_FLOAT_EQ(ScalingBar::calculatePrecentage(0.5f, 2.0f), 25);

    // A percentage outside the range that arrives by scene data is an error, not a scale.
    h.loadSceneText("Bar", R"({"objects": [{"id": "b", "scale": [1, 2, 1], "components": [{"type": "ScalingBar", "_precentage": 150}]}]})");
    // Scene data fills the field without passing through the clamping setter. The component
    // reports the 150 and leaves y at 2, where scaling by it would have given 3.
    h.step();
    EXPECT_TRUE(h.log().contains(platform::LogLevel::Exception, "outside 0..100"));
    EXPECT_EQ(platform::findObjectByName("b")->transform().localScale().y, 2);
}

// The constructor fixes a speed from a reference distance and time: 5 units in 2 gives 2.5 units
// per unit of time. A path of 10 units therefore takes 4, and 2.5 units take 1.
TEST(TimeCalculator, ScalesTimeByDistanceAndRefusesZero) {
    TimeCalculator byPoints({0, 0, 0}, {3, 4, 0}, 2);
    EXPECT_FLOAT_EQ(byPoints.Distance(), 5);
    EXPECT_FLOAT_EQ(byPoints.calcTime({1, 1, 0}, {1, 11, 0}), 4);
    EXPECT_FLOAT_EQ(byPoints.calcTime(2.5f), 1);
    // The unary plus turns each captureless lambda into a plain function pointer. Without it the
    // three closures have different types and the braced list has no common element type to loop
    // over.
    for (auto make : {+[] { TimeCalculator(0, 1); }, +[] { TimeCalculator(1, 0); },
                      +[] { TimeCalculator({1, 1, 0}, {1, 1, 0}, 1); }}) {
        try {
            make();
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Distance and/or time cannot be 0");
        }
    }
}

// The distance between camera and target is recorded at the first step, so both positions must be
// set before it. An axis that is not followed keeps the camera's own value, and limits apply to
// the camera's position after the offset is added.
TEST(FollowerCam, FollowsTheChosenAxesWithinItsBounds) {
    platform::testing::Harness h;
    auto& target = SceneObject::create("target");
    target.transform().setPosition({1, 1, 0});
    auto& camObject = SceneObject::create("cam");
    camObject.transform().setPosition({1, 3, -10});
    auto& follow = camObject.addComponent<FollowerCam>();
    follow.target = &target;
    follow.followOnX = true;
    follow.followOnY = false;
    follow.constrainedOnX = true;
    follow.minX = -5;
    follow.maxX = 5;
    h.step();  // start records the offset (0, 2, -10)
    target.transform().setPosition({4, 9, 0});
    h.step();
    EXPECT_EQ(camObject.transform().position(), (Vec3{4, 3, -10}));  // y and depth kept
    target.transform().setPosition({40, -9, 3});
    h.step();
    EXPECT_EQ(camObject.transform().position(), (Vec3{5, 3, -10}));  // clamped on x

    follow.followOnX = false;
    target.transform().setPosition({0, 0, 0});
    h.step();
    EXPECT_EQ(camObject.transform().position(), (Vec3{5, 3, -10}));  // follows nothing: stays

    // Smooth: the camera closes in on the target plus the look-ahead, never overshooting.
    follow.followOnX = true;
    // The limit has to go, because the new target at x = 10 lies beyond maxX = 5, where the camera
    // now stands.
    follow.constrainedOnX = false;
    follow.useSmoothFollow = true;
    follow.smoothing = 0.3f;
    target.transform().setPosition({10, 0, 0});
    float last = camObject.transform().position().x;
    for (int i = 0; i < 240; ++i) {
        h.step();
        float x = camObject.transform().position().x;
        // The small allowance covers float rounding only: the camera may slow down but must not
        // move back.
        EXPECT_GE(x, last - 1e-4f);
        last = x;
    }
    // The target stopped, so the look-ahead has gone back toward nothing: the camera ends on it.
    EXPECT_NEAR(last, 10, 0.05);
    EXPECT_EQ(camObject.transform().position().y, 3);
}

// The position is computed from engine time as start - fmod(time * speed, tile). At about 4 s that
// is fmod(12, 10) = 2, so x is back near 0 after wrapping once.
TEST(BackgroundRepeater, ScrollsLeftAndJumpsBackEveryTile) {
    platform::testing::Harness h;
    auto& o = SceneObject::create("bg");
    o.transform().setPosition({2, 1, 5});
    auto& r = o.addComponent<BackgroundRepeater>();
    r.scrollSpeed = 3;
    r.tileSizeZ = 10;
    h.step();
    h.advance(1.0);
    // The engine's clock is read instead of assuming 1.0, because the earlier step has already
    // added a frame.
    double t = h.engine().time().time();
    EXPECT_NEAR(o.transform().position().x, 2 - std::fmod(t * 3, 10), 1e-4);
    h.advance(3.0);  // past one tile
    t = h.engine().time().time();
    EXPECT_NEAR(o.transform().position().x, 2 - std::fmod(t * 3, 10), 1e-4);
    // The offset stays below one tile, so x never reaches 2 - 10 = -8.
    EXPECT_GT(o.transform().position().x, -8);
    EXPECT_EQ(o.transform().position().y, 1);
    EXPECT_EQ(o.transform().position().z, 5);
}

TEST(DisplayComponents, FontSizeAfterBestFitAndPinnedLayers) {
    platform::testing::HarnessOptions options;
    options.product = "content/demo";
    platform::testing::Harness h(options);
    auto& o = SceneObject::create("label");
    auto& text = o.addComponent<platform::TextRenderer>();
    text.text = "Setări";
    text.boxSize = {3, 1};
    text.bestFit = true;
    text.minFontSize = 1;
    text.maxFontSize = 50;
    auto& size = o.addComponent<ActualFontSize>();
    // Best fit picks the size during the frame, and the component copies it afterwards, so nothing
    // is read before this step.
    h.step();
    EXPECT_EQ(size.FontSize, text.actualFontSize());
    // A result strictly between the two limits shows that the text was fitted to its box and not
    // just set to the minimum or maximum.
    EXPECT_GT(size.FontSize, 1);
    EXPECT_LT(size.FontSize, 50);

    auto& pin = o.addComponent<RendererLayer>();
    pin.sortingLayer = "foreground";
    h.step();
    EXPECT_EQ(text.sortingLayerName, "foreground");
    pin.sortingLayer.clear();  // an empty layer leaves the renderer alone
    text.sortingLayerName = "layer1";
    h.step();
    EXPECT_EQ(text.sortingLayerName, "layer1");

    auto& lineObject = SceneObject::create("line");
    auto& line = lineObject.addComponent<platform::LineRenderer>();
    // Line renderers are pinned by their own component type, separate from the one used for the
    // text above.
    lineObject.addComponent<LineRendererLayer>().sortingLayer = "layer2";
    h.step();
    EXPECT_EQ(line.sortingLayerName, "layer2");
}
