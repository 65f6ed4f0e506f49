// The arcade toolkit's characters under real input, physics and routines.
#include <gtest/gtest.h>

#include <cmath>

#include "interface/GameCloseButton.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "support/Harness.h"
#include "platform/time/Time.h"
#include "toolkit/ArrowKeyMover.h"
#include "toolkit/FlappyChar.h"
#include "toolkit/LifeHUD.h"
#include "toolkit/LookAtMouse.h"
#include "toolkit/ObjectResetter.h"
#include "toolkit/RocketChar.h"

using platform::Input;
using platform::KeyCode;
using platform::LogLevel;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

namespace {

// Gives each test its own engine with a camera in it. The harness is a member, so it exists before
// the constructor body creates the camera. An orthographicSize of 5.4 is half the visible height:
// 1080 pixels over 10.8 units make the 100 pixels a unit that screen() counts on. The world point
// (-4, -3) is thus pixel (560, 240).
struct Characters : ::testing::Test {
    platform::testing::Harness h;
    Characters() {
        auto& camera = SceneObject::create("Main Camera");
        camera.transform().setPosition({0, 0, -10});
        camera.addComponent<platform::Camera>().orthographicSize = 5.4f;
    }
    // Screen pixels of a world point (1920 x 1080, 100 pixels a unit, centred).
    static Vec2 screen(Vec3 world) { return {960 + world.x * 100, 540 + world.y * 100}; }
    // Uses frames + 1 frames in all: the last one lets the release be noticed before the caller
    // goes on.
    void holdKey(KeyCode key, int frames) {
        Input::pressKey(key);
        h.step(frames);
        Input::releaseKey(key);
        h.step();
    }
    // The collider is one unit square, so it reaches half a unit to each side of the given point.
    SceneObject& button(const std::string& name, Vec3 at) {
        auto& o = SceneObject::create(name);
        o.transform().setPosition(at);
        o.addComponent<platform::BoxCollider2D>().size = {1, 1};
        return o;
    }
    // The direction a looker faces, in degrees (0: to the right, 90: up).
    static float facing(const LookAtMouse& l) {
        // An unrotated looker points its up side at the target, hence the 90 added. The remainder
        // folds the result to between -180 and 180: a z of 180 gives 270 and so -90.
        return std::remainder(l.transform().eulerAngles().z + 90, 360.0f);
    }
};

}  // namespace

TEST_F(Characters, TheArrowMoverStepsOnlyWhereAllowedAndNeverPastABound) {
    struct Case {
        const char* what;
        KeyCode key;
        float startX, expectedX;
        bool allowed;
    };
    // One frame's step is 6 × 1/60 = 0.1.
    const Case cases[] = {
        {"a step that would pass minX is not made", KeyCode::LeftArrow, -2.99f, -2.99f, true},
        {"a step within the bounds is", KeyCode::A, -2.8f, -2.9f, true},
        {"right up to maxX", KeyCode::D, 2.85f, 2.95f, true},
        {"a direction not allowed", KeyCode::RightArrow, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& o = SceneObject::create("mover");
        o.transform().setPosition({c.startX, 1, 0});
        auto& m = o.addComponent<ArrowKeyMover>();
        m.canMoveLeft = true;
        m.canMoveRight = c.allowed;
        m.horizontalSpeed = 6;
        m.minX = -3;
        m.maxX = 3;
        // A frame before the key press lets the new mover start, so the next frame holds exactly
        // one step.
        h.step();
        Input::pressKey(c.key);
        h.step();
        Input::releaseKey(c.key);
        EXPECT_NEAR(o.transform().position().x, c.expectedX, 1e-4);
        EXPECT_EQ(o.transform().position().y, 1);
        // The mover is gone before the next case, so that it does not answer the next key as well.
        platform::destroy(o);
        h.step();
    }

    // Up and down with W and S, each within its bound.
    auto& o = SceneObject::create("lift");
    auto& m = o.addComponent<ArrowKeyMover>();
    m.canMoveUp = m.canMoveDown = true;
    m.verticalSpeed = 6;
    m.minY = -0.25f;
    m.maxY = 0.25f;
    holdKey(KeyCode::W, 10);
    // From 0 the steps to 0.1 and 0.2 are made; 0.3 would pass maxY of 0.25, so the rest of the
    // ten frames change nothing.
    EXPECT_NEAR(o.transform().position().y, 0.2f, 1e-4);
    holdKey(KeyCode::S, 10);
    // Four steps lead from 0.2 down to -0.2, and a fifth would pass minY of -0.25.
    EXPECT_NEAR(o.transform().position().y, -0.2f, 1e-4);
    // There is room to move up from -0.2, so staying put is due to canMove alone.
    m.canMove = false;
    holdKey(KeyCode::UpArrow, 3);
    EXPECT_NEAR(o.transform().position().y, -0.2f, 1e-4);
}

TEST_F(Characters, AnOnScreenArrowIsHeldUntilTheButtonIsReleasedAnywhere) {
    auto& left = button("LeftArrow", {-4, -3, 0});
    // Hidden beforehand, so that finding it active below shows the mover's doing.
    left.setActive(false);
    auto& o = SceneObject::create("mover");
    auto& m = o.addComponent<ArrowKeyMover>();
    m.canMoveLeft = true;
    m.horizontalSpeed = 6;
    m.minX = -10;
    m.leftArrow = left.getComponent<platform::Collider2D>();
    h.step();
    EXPECT_TRUE(left.activeSelf());  // shown when the mover starts

    Input::movePointer(screen({-4, -3, 0}));
    Input::pressButton(0);
    h.step();
    EXPECT_TRUE(m.GoLeft());
    h.step(9);
    // Ten held frames of 0.1 each make about one unit; the tolerance allows for one frame more or
    // less.
    EXPECT_NEAR(o.transform().position().x, -1.0f, 0.11f);
    // Slides off the button and lets go far from it.
    Input::movePointer(screen({3, 3, 0}));
    h.step();
    Input::releaseButton(0);
    h.step();
    EXPECT_FALSE(m.GoLeft());
    // Taken after the release has been handled, so any later change would mean that the arrow is
    // still held.
    const float x = o.transform().position().x;
    h.step(5);
    EXPECT_EQ(o.transform().position().x, x);
}

TEST_F(Characters, TheFlappyCharFliesForwardAndFlapsExceptOnTheCloseButton) {
    auto& close = button("CloseGame", {4, 4, 0});
    close.addComponent<GameCloseButton>().canExit = false;  // the test stays in its scene
    auto& bird = SceneObject::create("bird");
    bird.addComponent<platform::CircleCollider2D>().radius = 0.3f;
    auto& body = bird.addComponent<platform::Rigidbody2D>();
    auto& flappy = bird.addComponent<FlappyChar>();
    flappy.forceToAdd = 400;
    // The test never assigns body, so the component must have found the Rigidbody2D on its object.
    // That is why the body is added first.
    ASSERT_EQ(flappy.body.get(), &body);

    h.step(10);  // dead: held where it is
    EXPECT_TRUE(body.isKinematic());
    EXPECT_EQ(bird.transform().position().y, 0);

    flappy.Init();
    h.step(20);
    EXPECT_FALSE(body.isKinematic());
    // The forward speed of 4 is FlappyChar's own, as the test sets none.
    EXPECT_FLOAT_EQ(body.velocity().x, 4);
    EXPECT_LT(body.velocity().y, -1);  // falling

    // A click on the close button: it keeps falling as before.
    auto fallAfterClick = [&](Vec2 at) {
        Input::movePointer(at);
        // The change in vertical speed is what tells the cases apart: negative when only gravity
        // acted, clearly positive after a push. The click takes two frames and three more follow,
        // about 0.083 s, enough for several physics steps of 0.02 s.
        const float before = body.velocity().y;
        h.click(at.x, at.y);
        h.step(3);  // a force acts at the next physics step
        return body.velocity().y - before;
    };
    const float onClose = fallAfterClick(screen({4, 4, 0}));
    EXPECT_LT(onClose, 0);  // gravity alone
    const float elsewhere = fallAfterClick(screen({-4, 2, 0}));
    // The limit is below the full 8 because gravity takes some of the speed back in the meantime.
    EXPECT_GT(elsewhere, 5);  // 400 over a 0.02 s step is 8 units/s up

    // A tap pushes it up twice when it ends (and once more as the button it also presses).
    auto fallAfterTap = [&](Vec2 at) {
        const float before = body.velocity().y;
        Input::beginTouch(0, at);
        h.step();
        Input::endTouch(0, at);
        h.step(4);
        return body.velocity().y - before;
    };
    EXPECT_LT(fallAfterTap(screen({4, 4, 0})), 0);
    // Three pushes of 8 make 24. A limit of 20 is more than two pushes could reach, at 16, and
    // leaves room for gravity.
    EXPECT_GT(fallAfterTap(screen({-4, 2, 0})), 2.5f * 8);

    // Tilted too far, it is turned back to 45 degrees at the end of the frame.
    body.setRotation(80);
    h.step();
    // Folding the angle makes the comparison hold whether the body reports -45 or 315.
    EXPECT_NEAR(std::remainder(body.rotation(), 360.0f), 45, 0.5f);
    body.setRotation(-120);
    h.step();
    EXPECT_NEAR(std::remainder(body.rotation(), 360.0f), -45, 0.5f);
}

TEST_F(Characters, TheRocketJumpsWithABoundedForceAndReportsWhatItTouches) {
    // Without gravity, the changes in vertical speed below come from the jumps alone.
    platform::Physics2D::get().setGravity({0, 0});
    auto& rocket = SceneObject::create("rocket");
    rocket.addComponent<platform::BoxCollider2D>().size = {1, 1};
    auto& body = rocket.addComponent<platform::Rigidbody2D>();
    auto& r = rocket.addComponent<RocketChar>();
    r.minX = -1;
    r.maxX = 1;
    h.step();
    const float step = static_cast<float>(platform::Time::get().fixedDeltaTime());

    // The force of 500 is RocketChar's own and the body has its default mass. With a mass of 1 and
    // a step of 0.02 s, the whole force gives a speed of 10. Rising at 4 already accounts for 4 /
    // 0.02 = 200, so 300 is added, worth the missing 6. Rising at 20 accounts for 1000, more than
    // 500, so the speed stays.
    struct Case {
        const char* what;
        float vy, expected;
    };
    const Case cases[] = {
        {"falling: stopped, then the whole force", -5, 500 * step},
        {"resting", 0, 500 * step},
        {"rising slowly: topped up to the same speed", 4, 500 * step},
        {"rising so fast that mass × v / step exceeds the force: nothing added", 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        body.setVelocity({0, c.vy});
        rocket.transform().setPosition({0, 0, 0});
        r.addJump();
        // Stepping the physics directly gives exactly one step after the jump; a frame need not
        // contain one.
        platform::Physics2D::get().physicsStep(step);
        EXPECT_NEAR(body.velocity().y, c.expected, 0.05f);
    }
    body.setVelocity({0, 0});

    // Sideways with the keys, and never a step past a bound.
    rocket.transform().setPosition({0.995f, 0, 0});
    const int steps = 25;  // at 0.5 units/s, 0.01 a step
    Input::pressKey(KeyCode::RightArrow);
    h.step(steps);
    Input::releaseKey(KeyCode::RightArrow);
    // One step of 0.01 would lead to 1.005, past maxX, so it is refused whole rather than cut to
    // the bound.
    EXPECT_NEAR(rocket.transform().position().x, 0.995f, 1e-4);

    std::vector<std::string> triggered, hit;
    r.RocketCharTriggered.add([&](RocketChar*, platform::Collider2D* c) { triggered.push_back(c->sceneObject().name()); });
    r.RocketCharHit.add([&](RocketChar*, platform::Collider2D* c, const platform::Collision2D&) {
        hit.push_back(c->sceneObject().name());
    });
    // This trigger overlaps the rocket just as the star does: the rocket spans -0.5 to 0.5, the
    // arrow 0 to 1 and the star -1 to 0. Only the star may be reported.
    auto& arrow = button("RightArrowButton", {0.5f, 0, 0});
    arrow.getComponent<platform::BoxCollider2D>()->isTrigger = true;
    auto& star = button("Star", {-0.5f, 0, 0});
    star.getComponent<platform::BoxCollider2D>()->isTrigger = true;
    auto& wall = button("Wall", {0, -3, 0});
    rocket.transform().setPosition({0, 0, 0});
    body.setVelocity({0, -30});
    // The rocket's lower edge starts 2 units above the wall's top. At 30 units a second it arrives
    // in under 0.07 s, well within these 15 frames.
    h.step(15);
    EXPECT_EQ(triggered, std::vector<std::string>{"Star"});
    EXPECT_EQ(hit, std::vector<std::string>{"Wall"});
    (void)wall;
}

TEST_F(Characters, ARocketWalkingFromRestIntoAStarRaisesItsTrigger) {
    // The ground's top is at -0.5, level with the rocket's lower edge, so the rocket starts out
    // standing on it.
    button("Ground", {0, -1, 0}).getComponent<platform::BoxCollider2D>()->size = {20, 1};
    auto& rocket = SceneObject::create("rocket");
    rocket.addComponent<platform::BoxCollider2D>().size = {0.8f, 1};
    rocket.addComponent<platform::Rigidbody2D>().freezeRotation = true;
    auto& r = rocket.addComponent<RocketChar>();
    r.minX = -10;
    r.maxX = 10;
    r.horizontalSpeed = 4;
    button("Star", {3, 0, 0}).getComponent<platform::BoxCollider2D>()->isTrigger = true;
    std::vector<std::string> triggered;
    r.RocketCharTriggered.add([&](RocketChar*, platform::Collider2D* c) { triggered.push_back(c->sceneObject().name()); });
    h.advance(3);  // long enough for the body to come to rest
    Input::pressKey(KeyCode::RightArrow);
    // At speed 4 the rocket gets to about x = 4. Its front edge is 0.4 ahead of its centre, so it
    // meets the star's box, which begins at 2.5, at about x = 2.1.
    h.advance(1);
    Input::releaseKey(KeyCode::RightArrow);
    h.step();
    EXPECT_GT(rocket.transform().position().x, 3);
    // One entry is expected: passing through must not raise the trigger again.
    EXPECT_EQ(triggered, std::vector<std::string>{"Star"});
}

TEST_F(Characters, TheRocketsOnScreenArrowsTakeOverFromEachOther) {
    auto& left = button("LeftArrow", {-4, -3, 0});
    auto& right = button("RightArrow", {4, -3, 0});
    left.setActive(false);
    auto& rocket = SceneObject::create("rocket");
    // Kept inactive until both arrows are assigned, so that the rocket has them when it is
    // activated. The left arrow must then show at once, before any frame has run.
    rocket.setActive(false);
    rocket.addComponent<platform::Rigidbody2D>().gravityScale = 0;
    auto& r = rocket.addComponent<RocketChar>();
    r.leftArrow = left;
    r.rightArrow = right;
    rocket.setActive(true);
    EXPECT_TRUE(left.activeSelf());
    h.step();
    Input::movePointer(screen({-4, -3, 0}));
    Input::pressButton(0);
    h.step();
    EXPECT_TRUE(r.leftHeld());
    Input::releaseButton(0);
    // A press or release made through Input is seen by the rocket in the next frame, so each
    // change is followed by a step before it is checked.
    h.step();
    EXPECT_FALSE(r.leftHeld());
    Input::movePointer(screen({4, -3, 0}));
    Input::pressButton(0);
    h.step();
    EXPECT_TRUE(r.rightHeld());
    // Holding the right arrow must not bring back the left one that was held earlier.
    EXPECT_FALSE(r.leftHeld());
    Input::releaseButton(0);
    h.step();
}

TEST_F(Characters, ALookerClampedToAQuarterNeverTurnsBeyondIt) {
    auto& o = SceneObject::create("pointer");
    auto& l = o.addComponent<LookAtMouse>();
    l.clamp = true;
    l.minAngle = 0;
    l.maxAngle = 90;
    h.step();
    // Tries targets all round a circle, ten degrees apart. Those from 0 to 90 degrees lie inside
    // the clamp; for the others the looker must still end within it. The hundredth of a degree
    // allows for rounding.
    for (int i = 0; i < 36; ++i) {
        const float a = static_cast<float>(i) * 10 * 3.14159265f / 180;
        l.LookAtCoord({3 * std::cos(a), 3 * std::sin(a), 0});
        const float f = facing(l);
        EXPECT_GE(f, -0.01f) << i * 10;
        EXPECT_LE(f, 90.01f) << i * 10;
    }
    l.LookAtCoord({0, 3, 0});
    EXPECT_NEAR(facing(l), 90, 0.01f);
    EXPECT_NEAR(o.transform().eulerAngles().z, 0, 0.01f);  // its up side faces the target

    // A touch turns it by itself; so does the mouse where there are no touches.
    l.clamp = false;
    Input::beginTouch(0, screen({-2, 0, 0}));
    h.step();
    // 180 and -180 are the same direction, so the sign is dropped.
    EXPECT_NEAR(std::abs(facing(l)), 180, 0.01f);
    Input::endTouch(0, screen({-2, 0, 0}));
    // The touch has to be over before the mouse is tried, or it could still be what turns the
    // looker.
    h.step();
    Input::movePointer(screen({0, -2, 0}));
    h.step();
    EXPECT_NEAR(facing(l), -90, 0.01f);
}

TEST_F(Characters, ASleepingLookerIgnoresTargetsUntilItWakes) {
    auto& o = SceneObject::create("pointer");
    auto& l = o.addComponent<LookAtMouse>();
    // With AutoLook off, the pointer does not interfere and the turns come from the LookAtCoord
    // calls.
    l.AutoLook = false;
    h.step();
    l.Sleep(1.0f);
    EXPECT_FALSE(l.IsSleeping());  // from the end of the frame
    h.step();
    EXPECT_TRUE(l.IsSleeping());
    l.LookAtCoord({3, 0, 0});
    EXPECT_NEAR(facing(l), 90, 0.01f);  // unturned
    // Slightly more than the one second asked for, so that the sleep is over whichever frame it
    // began in.
    h.advance(1.05);
    EXPECT_FALSE(l.IsSleeping());
    l.LookAtCoord({3, 0, 0});
    EXPECT_NEAR(facing(l), 0, 0.01f);

    l.Sleep(5.0f);
    h.step();
    l.WakeUp();
    EXPECT_FALSE(l.IsSleeping());
    l.LookAtCoord({0, -3, 0});
    EXPECT_NEAR(facing(l), -90, 0.01f);
    // Runs past the end of the five seconds that WakeUp cut short: what is left of that sleep must
    // not put the looker back to sleep.
    h.advance(6);
    EXPECT_FALSE(l.IsSleeping());
}

TEST_F(Characters, HeartsGoOneByOneAndNeverBelowZero) {
    auto& hud = SceneObject::create("hud");
    // Inactive while the hearts are filled in, because the number of lives is expected to match
    // them as soon as the object is activated.
    hud.setActive(false);
    auto& lives = hud.addComponent<LifeHUD>();
    std::vector<platform::SpriteRenderer*> hearts;
    for (int i = 0; i < 3; ++i) {
        hearts.push_back(&SceneObject::create("heart" + std::to_string(i)).addComponent<platform::SpriteRenderer>());
        lives.hearts.emplace_back(hearts.back());
    }
    hud.setActive(true);
    EXPECT_EQ(lives._currentLifes, 3);
    for (int left : {2, 1, 0}) {
        EXPECT_EQ(lives.decreaseLifes(), left);
        // Hearts go out from the end of the list: with 2 left, hearts 0 and 1 are shown and heart
        // 2 is not.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(hearts[i]->enabled(), i < left) << left << " " << i;
    }
    // Checked before the extra call as well, which ties the error to the fourth decrease and not
    // to reaching zero.
    EXPECT_FALSE(h.log().contains(LogLevel::Error, "Lives tryed to diip below 0. Bug?"));
    EXPECT_EQ(lives.decreaseLifes(), 0);
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "Lives tryed to diip below 0. Bug?"));
}

TEST_F(Characters, TheResetterPutsTheObjectBackAsItStarted) {
    auto& o = SceneObject::create("piece");
    o.transform().setPosition({1, 2, 0});
    o.transform().setLocalScale({2, 2, 1});
    o.transform().setEulerAngles({0, 0, 30});
    auto& sprite = o.addComponent<platform::SpriteRenderer>();
    sprite.color = platform::Color{1, 0, 0, 1};
    // The resetter is added and set up while the object is inactive, so that it records the values
    // above on activation.
    o.setActive(false);
    auto& resetter = o.addComponent<ObjectResetter>();
    resetter.ResetColor = true;
    o.setActive(true);  // created now: records what it is

    o.transform().setPosition({-5, 0, 0});
    o.transform().setLocalScale({0.5f, 0.5f, 1});
    o.transform().setEulerAngles({0, 0, 200});
    sprite.color = platform::Color{0, 0, 1, 0.5f};
    resetter.DoReset();
    EXPECT_EQ(o.transform().position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(o.transform().localScale(), (Vec3{2, 2, 1}));
    // The angle is compared with a tolerance because it is converted on the way through the stored
    // rotation; position and scale must come back exactly.
    EXPECT_NEAR(o.transform().eulerAngles().z, 30, 1e-3);
    // The alpha was changed too, so this covers all four parts of the colour.
    EXPECT_EQ(sprite.color, (platform::Color{1, 0, 0, 1}));

    // Without a sprite, a colour reset cannot be made: it says so.
    auto& bare = SceneObject::create("bare");
    bare.setActive(false);
    bare.addComponent<ObjectResetter>().ResetColor = true;
    bare.setActive(true);
    // DoReset is not called here: the message must already come from activating the object.
    EXPECT_TRUE(h.log().contains("ResetColor is set but the object has no SpriteRenderer"));
}
