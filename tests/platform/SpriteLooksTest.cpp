// The sprite-effect kit: looks that cover an object's sprites and its children's, overlap, come
// off at once, wait for an inactive object, and leave colours and materials alone.

#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/SpriteEffects.h"
#include "platform/render/SpriteRenderer.h"
#include "support/Harness.h"

using namespace platform;

namespace {
SpriteRenderer& sprite(const std::string& name, SceneObject* parent = nullptr) {
    auto& o = SceneObject::create(name);
    if (parent) o.transform().setParent(&parent->transform());
    return o.addComponent<SpriteRenderer>();
}
}  // namespace

TEST(SpriteLooks, CoverChildrenOverlapAndComeOffAtOnce) {
    platform::testing::Harness h;
    auto& machine = sprite("machine");
    auto& lever = sprite("lever", &machine.sceneObject());
    auto& root = machine.sceneObject();

    SpriteEffects::addGrayscale(root);
    EXPECT_TRUE(SpriteEffects::hasGrayscale(root));
    EXPECT_EQ(lever.grayscaleLooks(), 1) << "a child's sprite is covered";
    EXPECT_EQ(&SpriteEffects::addGrayscale(root), root.getComponent<GrayscaleLook>()) << "added twice, one look";
    EXPECT_EQ(machine.grayscaleLooks(), 1);

    // A look of the child's own lies over the parent's; the child stays grey until both are off.
    SpriteEffects::addGrayscale(lever.sceneObject());
    EXPECT_EQ(lever.grayscaleLooks(), 2);
    EXPECT_TRUE(SpriteEffects::removeGrayscale(root));
    EXPECT_FALSE(SpriteEffects::hasGrayscale(root)) << "gone before the call returns";
    EXPECT_EQ(machine.grayscaleLooks(), 0);
    EXPECT_EQ(lever.grayscaleLooks(), 1);

    // The icy look is a look of its own; removeAll takes both off.
    SpriteEffects::addFrozen(lever.sceneObject());
    EXPECT_EQ(lever.frozenLooks(), 1);
    EXPECT_EQ(lever.grayscaleLooks(), 1);
    SpriteEffects::removeAll(lever.sceneObject());
    EXPECT_EQ(lever.frozenLooks(), 0);
    EXPECT_EQ(lever.grayscaleLooks(), 0);
    EXPECT_FALSE(SpriteEffects::removeFrozen(lever.sceneObject())) << "nothing left to take off";
    EXPECT_EQ(lever.color, Color::white());
    EXPECT_EQ(lever.sharedMaterial(), nullptr);
}

TEST(SpriteLooks, AnInactiveObjectTakesItsLookWhenActivatedAndADestroyedOneLetsGo) {
    platform::testing::Harness h;
    auto& answer = sprite("answer");
    answer.sceneObject().setActive(false);
    SpriteEffects::addFrozen(answer.sceneObject());
    EXPECT_TRUE(SpriteEffects::hasFrozen(answer.sceneObject()));
    EXPECT_EQ(answer.frozenLooks(), 0);
    answer.sceneObject().setActive(true);
    EXPECT_EQ(answer.frozenLooks(), 1);

    // The look's object goes before the renderer it covers (a look on a parent destroyed apart).
    auto& holder = SceneObject::create("holder");
    auto& inside = sprite("inside", &holder);
    SpriteEffects::addGrayscale(holder);
    inside.sceneObject().transform().setParent(nullptr);
    destroyImmediate(holder);
    EXPECT_EQ(inside.grayscaleLooks(), 0);
    h.step();
}

TEST(SpriteLooks, AnOpaquePixelIsExactlyItsGreyOrIcyValue) {
    platform::testing::HarnessOptions o;
    o.screenWidth = 40;
    o.screenHeight = 20;
    platform::testing::Harness h(o);
    auto& cam = SceneObject::create("cam").addComponent<Camera>();
    cam.orthographicSize = 1;  // 10 pixels to the unit
    const Rgba colour{200, 90, 30, 255};
    auto texture = Texture::create(4, 4, std::vector<Rgba>(16, colour));
    auto picture = Sprite::create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);  // one unit square
    struct Case {
        const char* what;
        bool grey, frozen;
        float material;  // the grey material's amount under the looks (-1: none)
        Rgba expected;
    };
    const Case cases[] = {
        {"plain", false, false, -1, colour},
        {"grey", true, false, -1, grayPixel(colour)},
        {"icy", false, true, -1, frostedPixel(colour)},
        {"icy over grey", true, true, -1, frostedPixel(colour)},
        {"grey over a half-grey material", true, false, 0.5f, grayPixel(colour)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& r = sprite(c.what);
        r.sprite = picture;
        if (c.material >= 0) {
            r.setSharedMaterial(std::make_shared<Material>(Shader::find("Sprites/VETRAGrayScale")));
            r.setFloat("_EffectAmount", c.material);
        }
        if (c.grey) SpriteEffects::addGrayscale(r.sceneObject());
        if (c.frozen) SpriteEffects::addFrozen(r.sceneObject());
        Image frame = h.capture();
        Rgba got = frame.pixel(20, 10);
        EXPECT_EQ(got, c.expected) << int(got.r) << "," << int(got.g) << "," << int(got.b);
        destroyImmediate(r.sceneObject());
    }
}
