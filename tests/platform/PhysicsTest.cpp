/*
 * Checks 2D physics from two sides: point and ray queries asked directly of Physics2D, and bodies
 * moved by stepping the harness. The fixture gives each test its own engine and an empty log, and
 * box() places most of the colliders. Queries must reflect transforms and switches at once,
 * without a step, while motion and contacts need steps. Contacts come back through a logging
 * component that appends to the fixture's log, so their order can be compared as a list of
 * strings.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/Harness.h"

using namespace platform;

namespace {

// Writes each contact its object receives as a line such as "gate enter ball", with its own
// object's name first. The log pointer must be set before the first contact, because the handlers
// use it without a null check. Several instances share one log, which puts their events in a
// single sequence.
class ContactLog : public Component {
    PLATFORM_COMPONENT(ContactLog)
public:
    std::vector<std::string>* log = nullptr;
    void onTriggerEnter2D(Collider2D& other) override { log->push_back(sceneObject().name() + " enter " + other.sceneObject().name()); }
    void onTriggerExit2D(Collider2D& other) override { log->push_back(sceneObject().name() + " exit " + other.sceneObject().name()); }
    void onCollisionEnter2D(const Collision2D& c) override {
        log->push_back(sceneObject().name() + " hit " + c.collider->sceneObject().name());
        // Keeps the vertical speed of the latest hit as a magnitude, so it does not matter which
        // of the two bodies the velocity is measured against.
        speed = std::abs(c.relativeVelocity.y);
    }
    float speed = 0;
};

// The object gets no Rigidbody2D, so it stays where it is put. The size is in local units and
// grows with the transform's scale.
BoxCollider2D& box(const std::string& name, Vec3 at, Vec2 size) {
    auto& o = SceneObject::create(name);
    o.transform().setPosition(at);
    auto& c = o.addComponent<BoxCollider2D>();
    c.size = size;
    return c;
}

struct Physics : ::testing::Test {
    platform::testing::Harness h;
    std::vector<std::string> log;
    // Keeps the order of the colliders, so comparing names also checks the order of a query's
    // results.
    std::vector<std::string> names(const std::vector<Collider2D*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->sceneObject().name());
        return out;
    }
};

}  // namespace

TEST_F(Physics, PointQueriesFollowTheTransformAndSkipWhatIsSwitchedOff) {
    auto& a = box("a", {0, 0, 0}, {2, 2});
    auto& trigger = box("trigger", {0.5f, 0, 0}, {1, 1});
    trigger.isTrigger = true;
    auto& rotated = box("rotated", {5, 0, 0}, {4, 0.5f});
    // Turned a quarter, the 4 x 0.5 box covers y from -2 to 2 and x from 4.75 to 5.25. It
    // therefore holds (5, 1.9) and not (6.9, 0), which it would hold unturned.
    rotated.transform().setEulerAngles({0, 0, 90});
    auto& circle = SceneObject::create("circle").addComponent<CircleCollider2D>();
    circle.radius = 1;
    circle.offset = {0, 3};

    auto& physics = Physics2D::get();
    EXPECT_EQ(names(physics.overlapPointAll({0.6f, 0.1f})), (std::vector<std::string>{"a", "trigger"}));
    EXPECT_EQ(names(physics.overlapPointAll({5, 1.9f})), std::vector<std::string>{"rotated"});
    EXPECT_TRUE(physics.overlapPointAll({6.9f, 0}).empty());
    EXPECT_EQ(names(physics.overlapPointAll({0.5f, 3.5f})), std::vector<std::string>{"circle"});

    // Three times the width gives a half-width of 3, so x = 2.5 is now inside; before it ended at
    // 1.
    a.transform().setLocalScale({3, 1, 1});  // a scale tween grows the box
    EXPECT_EQ(names(physics.overlapPointAll({2.5f, 0})), std::vector<std::string>{"a"});
    // Covers both ways to switch a collider off: disabling the component and deactivating its
    // object.
    a.setEnabled(false);
    trigger.sceneObject().setActive(false);
    EXPECT_TRUE(physics.overlapPointAll({0.6f, 0.1f}).empty());
    // Switched on again with no step between: found at once.
    a.setEnabled(true);
    EXPECT_EQ(names(physics.overlapPointAll({0.6f, 0.1f})), std::vector<std::string>{"a"});
    // Scaled to nothing (an answer popping in): holds no point, and nothing breaks.
    a.transform().setLocalScale({0, 0, 1});
    EXPECT_TRUE(physics.overlapPointAll({0, 0}).empty());
    h.step();
    EXPECT_TRUE(physics.overlapPointAll({0, 0}).empty());
}

TEST_F(Physics, RemovingCollidersKeepsTheOthersAndTheirOrder) {
    std::vector<BoxCollider2D*> boxes;
    for (int i = 0; i < 6; ++i) boxes.push_back(&box("b" + std::to_string(i), {0, 0, 0}, {1, 1}));
    h.step();
    EXPECT_EQ(Physics2D::get().overlapPointAll({0, 0}).size(), 6u);
    // Removes from the middle, where filling a gap with the last collider would disturb the
    // creation order. The list is compared both before and after a step, since either could
    // reorder it.
    destroyImmediate(boxes[1]->sceneObject());
    destroyImmediate(boxes[4]->sceneObject());
    box("b6", {0, 0, 0}, {1, 1});
    EXPECT_EQ(names(Physics2D::get().overlapPointAll({0, 0})), (std::vector<std::string>{"b0", "b2", "b3", "b5", "b6"}));
    h.step();
    EXPECT_EQ(names(Physics2D::get().overlapPointAll({0, 0})), (std::vector<std::string>{"b0", "b2", "b3", "b5", "b6"}));
}

TEST_F(Physics, ASizeComesFromTheObjectWhenNoneIsGiven) {
    // The provider is asked while a collider is being added. Returning nullopt leaves the default
    // size of 1 x 1.
    Collider2D::setSizeProvider([](const SceneObject& o) -> std::optional<Vec2> {
        if (o.name() == "sprite") return Vec2{3, 1};
        return std::nullopt;
    });
    auto& fitted = SceneObject::create("sprite").addComponent<BoxCollider2D>();
    auto& plain = SceneObject::create("plain").addComponent<BoxCollider2D>();
    auto& round = SceneObject::create("sprite").addComponent<CircleCollider2D>();
    // The provider is set through a static function, so it is cleared here to keep it from later
    // tests. The sizes checked below were already fixed when the colliders were added.
    Collider2D::setSizeProvider(nullptr);
    EXPECT_EQ(fitted.size, (Vec2{3, 1}));
    EXPECT_EQ(plain.size, (Vec2{1, 1}));
    // A circle takes half the longer side: 3 / 2 = 1.5.
    EXPECT_FLOAT_EQ(round.radius, 1.5f);
}

TEST_F(Physics, FallingBodyPassesATriggerAndLandsOnAFloor) {
    auto& floor = box("floor", {0, -5, 0}, {20, 1});
    floor.sceneObject().addComponent<ContactLog>().log = &log;
    auto& gate = box("gate", {0, -1, 0}, {4, 0.5f});
    gate.isTrigger = true;
    gate.sceneObject().addComponent<ContactLog>().log = &log;
    auto& ball = SceneObject::create("ball");
    ball.transform().setPosition({0, 2, 0});
    // Only the ball has a body. The floor and the gate stay still yet receive their side of each
    // contact.
    ball.addComponent<CircleCollider2D>().radius = 0.5f;
    ball.addComponent<Rigidbody2D>();
    auto& ballLog = ball.addComponent<ContactLog>();
    ballLog.log = &log;

    h.advance(3.0);
    // Each contact is logged once per side, with the ball's line second. A single pair of hits
    // also means the ball settled without leaving the floor and landing again.
    EXPECT_EQ(log, (std::vector<std::string>{"gate enter ball", "ball enter gate", "gate exit ball", "ball exit gate",
                                             "floor hit ball", "ball hit floor"}));
    EXPECT_GT(ballLog.speed, 5.0f);  // it fell about 6 m before it hit
    EXPECT_NEAR(ball.transform().position().y, -4.0f, 0.05f);  // resting on the floor's top at -4.5
}

TEST_F(Physics, ForcesVelocitiesAndKinematicBodies) {
    auto& o = SceneObject::create("rocket");
    o.addComponent<BoxCollider2D>().size = {1, 1};
    auto& body = o.addComponent<Rigidbody2D>();
    // Without gravity, the vertical velocity read below comes from the impulse alone.
    body.gravityScale = 0;
    body.mass = 2;
    body.setVelocity({1, 0});
    h.advance(1.0);
    EXPECT_NEAR(o.transform().position().x, 1.0f, 0.05f);
    body.addForce({0, 4}, ForceMode2D::Impulse);  // 2 m/s upwards for a 2 kg body
    h.step(2);
    EXPECT_NEAR(body.velocity().y, 2.0f, 1e-3);

    body.setKinematic(true);
    // Clears the velocity left from before, so that the transform is the only thing placing the
    // body. The steps that follow must not pull it back to its old position.
    body.setVelocity({0, 0});
    o.transform().setPosition({10, 10, 0});
    h.step(3);
    EXPECT_FLOAT_EQ(o.transform().position().x, 10);
    EXPECT_FLOAT_EQ(o.transform().position().y, 10);
}

TEST_F(Physics, RaysReturnEveryColliderNearestFirst) {
    box("start", {0, 0, 0}, {1, 1});
    // Created before "near" and made a trigger, so the result shows that hits are sorted by
    // distance, not creation, and that triggers are included.
    box("far", {10, 0, 0}, {1, 1}).isTrigger = true;
    box("near", {4, 0, 0}, {1, 1});
    box("aside", {4, 5, 0}, {1, 1});
    auto hits = Physics2D::get().raycastAll({0, 0}, {1, 0}, 20);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->sceneObject().name(), "start");
    // The ray starts inside this box, which counts as a hit at distance 0.
    EXPECT_FLOAT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[1].collider->sceneObject().name(), "near");
    EXPECT_NEAR(hits[1].distance, 3.5f, 1e-3);
    EXPECT_EQ(hits[2].collider->sceneObject().name(), "far");
    // Cut to a length of 5, the ray ends before the far box, whose near face is at 9.5.
    EXPECT_EQ(Physics2D::get().raycastAll({0, 0}, {1, 0}, 5).size(), 2u);
}

TEST_F(Physics, CollidersGoWithTheirObjects) {
    auto& a = box("a", {0, 0, 0}, {1, 1});
    // The reference does not keep the collider alive; it turns empty once the object is destroyed.
    Ref<Collider2D> ref(a);
    destroyImmediate(a.sceneObject());
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Physics2D::get().overlapPointAll({0, 0}).empty());
    h.step(3);  // the world no longer knows it
}

TEST_F(Physics, ACircleUnderNonUniformScaleStaysRoundWithTheLargerScale) {
    auto& circle = SceneObject::create("circle").addComponent<CircleCollider2D>();
    circle.radius = 1;
    auto& physics = Physics2D::get();
    // The larger scale is on y in one case and on x, negative, in the other. Both must give a
    // radius of 3, so the scales are compared by size without their sign.
    for (Vec3 scale : {Vec3{0.5f, 3, 1}, Vec3{-3, 0.5f, 1}}) {
        circle.transform().setLocalScale(scale);
        SCOPED_TRACE(std::to_string(scale.x) + " x " + std::to_string(scale.y));
        // A radius of 3 along both axes, not an ellipse and not the smaller scale.
        EXPECT_EQ(physics.overlapPointAll({0, 2.9f}).size(), 1u);
        EXPECT_EQ(physics.overlapPointAll({2.9f, 0}).size(), 1u);
        EXPECT_EQ(physics.overlapPointAll({-2.9f, 0}).size(), 1u);
        // This point is about 3.11 from the centre, just outside the circle, though a square of
        // the same half-width would hold it.
        EXPECT_TRUE(physics.overlapPointAll({2.2f, 2.2f}).empty());
        EXPECT_TRUE(physics.overlapPointAll({0, 3.1f}).empty());
        // Rays see the same circle.
        h.step();
        auto hits = physics.raycastAll({-10, 0}, {1, 0}, 20);
        ASSERT_EQ(hits.size(), 1u);
        // From x = -10 to the circle's left edge at -3 is 7.
        EXPECT_NEAR(hits[0].distance, 7, 1e-3);
    }
}
