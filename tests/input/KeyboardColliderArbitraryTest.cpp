/*
 * Drives the keyboard, collider and arbitrary event components through a test harness and compares
 * what their listeners record with exact, ordered lists. Key changes are reported when the harness
 * steps a frame, so the keyboard tests set the input, step, and then take the record. The collider
 * test lets physics run for a stretch of game time instead, while arbitrary events reach their
 * listeners directly from the dispatch call. The keyboard system is a shared instance that lives
 * until a restart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/ArbitraryEvent.h"
#include "input/ColliderEventSystem.h"
#include "input/KeyboardEventSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/Harness.h"

using platform::Input;
using platform::KeyCode;
using platform::LogLevel;
using platform::SceneObject;

namespace {

using Events = std::vector<std::string>;

struct Keyboard : ::testing::Test {
    platform::testing::Harness h;
    Events events;

    // Call this once per test: each call adds another listener to the same instance, and a second
    // one would record every event twice.
    KeyboardEventSystem& system() {
        auto& k = KeyboardEventSystem::getInstance();
        k.KeyBoardEvent.add([this](KeyboardEventType type, KeyCode key) {
            // Indexed by the enum's value, so the order must stay UP 0, DOWN 1, PRESSED 2.
            const char* names[] = {"UP", "DOWN", "PRESSED"};
            events.push_back(std::string(names[static_cast<int>(type)]) + " " + std::string(platform::keyName(key)));
        });
        return k;
    }
    // Hands over the record and leaves it empty, so each expectation covers only what happened
    // since the previous one.
    Events take() { return std::exchange(events, {}); }
};

}  // namespace

TEST_F(Keyboard, AHeldKeyReportsDownPressedAndUp) {
    auto& k = system();
    k.addKey({KeyCode::Space, KeyCode::Return});
    Input::pressKey(KeyCode::Space);
    Input::pressKey(KeyCode::A);  // not monitored
    h.step();
    // The first frame of a press gives both DOWN and PRESSED; the frame of a release gives UP
    // without PRESSED.
    EXPECT_EQ(take(), (Events{"DOWN Space", "PRESSED Space"}));
    EXPECT_TRUE(k.isPressed(KeyCode::Space));
    h.step();
    EXPECT_EQ(take(), Events{"PRESSED Space"});
    Input::pressKey(KeyCode::Return);
    h.step();
    EXPECT_EQ(take(), (Events{"PRESSED Space", "DOWN Return", "PRESSED Return"}));  // in monitoring order
    Input::releaseKey(KeyCode::Space);
    h.step();
    EXPECT_EQ(take(), (Events{"UP Space", "PRESSED Return"}));
    EXPECT_FALSE(k.isPressed(KeyCode::Space));

    // Return is still held here. Removing it ends its reports at once, without a closing UP.
    k.removeKey(KeyCode::Return);
    h.step();
    EXPECT_EQ(take(), Events{});
    EXPECT_EQ(k.keysToCheck(), std::vector<KeyCode>{KeyCode::Space});
    EXPECT_THROW(k.addKey(KeyCode::Space), std::invalid_argument);
    // Unlike addKey, this accepts that Space is already monitored, and the equal sizes show it is
    // not listed twice.
    k.addAllKeys();
    EXPECT_EQ(k.keysToCheck().size(), platform::allKeyCodes().size());
}

TEST_F(Keyboard, AMappedKeyActsAsTheMonitoredOne) {
    auto& k = system();
    k.addKey(KeyCode::UpArrow);
    k.addMap(KeyCode::W, KeyCode::UpArrow);
    // W itself is not monitored, so its events carry only the name of its target, UpArrow.
    Input::pressKey(KeyCode::W);
    h.step();
    EXPECT_EQ(take(), (Events{"DOWN UpArrow", "PRESSED UpArrow"}));
    EXPECT_TRUE(k.isPressed(KeyCode::W));
    EXPECT_TRUE(k.isPressed(KeyCode::UpArrow));
    Input::releaseKey(KeyCode::W);
    h.step();
    EXPECT_EQ(take(), Events{"UP UpArrow"});
    EXPECT_FALSE(k.isPressed(KeyCode::W));

    // Refused and questionable mappings.
    k.addMap(KeyCode::S, KeyCode::DownArrow);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "Mapping unsuccessfull, mapped key is not monitored"));
    // The isPressed calls on W above logged no complaint: a mapped key counts as known even though
    // it is not monitored.
    EXPECT_FALSE(h.log().contains("You are trying"));
    k.addKey(KeyCode::Space);
    k.addMap(KeyCode::Space, KeyCode::UpArrow);  // warned, and still made
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "Mapping unsuccessfull, original key is akready monitored."));
    Input::pressKey(KeyCode::Space);
    h.step();
    // One physical key now raises two sets of events, its own and those of its target.
    EXPECT_EQ(take(), (Events{"DOWN Space", "PRESSED Space", "DOWN UpArrow", "PRESSED UpArrow"}));
    Input::releaseKey(KeyCode::Space);
    // The mapping is named by its target and goes before the next frame, so the release is
    // reported for Space but not for UpArrow.
    k.removeMap(KeyCode::UpArrow);
    h.step();
    EXPECT_EQ(take(), Events{"UP Space"});
}

TEST_F(Keyboard, AKeyNeitherMonitoredNorMappedIsNotPressed) {
    auto& k = system();
    Input::pressKey(KeyCode::Alpha1);
    h.step();
    EXPECT_FALSE(k.isPressed(KeyCode::Alpha1));
    EXPECT_TRUE(h.log().contains(LogLevel::Warning,
                                 "You are trying to check that status of:Alpha1 but this key is not being monitored!"));
}

TEST_F(Keyboard, ARestartGivesAFreshSystem) {
    auto& k = system();
    k.addKey(KeyCode::Escape);
    k.addKey(KeyCode::UpArrow);
    k.addMap(KeyCode::W, KeyCode::UpArrow);
    ASSERT_NE(platform::findObjectByName("KEYBOARD_EVENT_SYSTEM"), nullptr);
    h.restart();
    // Checked before getInstance is called again, because that call brings a new system into
    // being.
    EXPECT_EQ(platform::findObjectByName("KEYBOARD_EVENT_SYSTEM"), nullptr);
    auto& fresh = KeyboardEventSystem::getInstance();
    EXPECT_TRUE(fresh.keysToCheck().empty());
    EXPECT_TRUE(fresh.KeyBoardEvent.empty());
    EXPECT_FALSE(fresh.isPressed(KeyCode::W));  // the mapping went too
    // With no key held, the false result alone would not prove the mapping gone; the warning does,
    // as a mapped key gives none.
    EXPECT_TRUE(h.log().contains("You are trying to check that status of:W"));
    EXPECT_EQ(&KeyboardEventSystem::getInstance(), &fresh);
    h.restart();
    h.restart();  // with no system to end
}

TEST(ColliderEvents, TriggersAndCollisionsOfTheObjectBecomeEvents) {
    platform::testing::Harness h;
    Events events;
    auto watch = [&](SceneObject& o) -> ColliderEventSystem& {
        auto& c = o.addComponent<ColliderEventSystem>();
        auto add = [&](ColliderEventSystem::ColliderDelegate& e, std::string what) {
            // The label is copied because the parameter ends with the call to add, while the
            // listener runs later.
            e.add([&events, &c, what](ColliderEventSystem& self, platform::Collider2D& other) {
                EXPECT_EQ(&self, &c);
                events.push_back(self.sceneObject().name() + " " + what + " " + other.sceneObject().name());
            });
        };
        add(c.TriggerEntered, "trigger-enter");
        add(c.TriggerExited, "trigger-exit");
        add(c.ColliderEntered, "collision-enter");
        add(c.ColliderExited, "collision-exit");
        return c;
    };
    auto& floor = SceneObject::create("floor");
    floor.transform().setPosition({0, -5, 0});
    floor.addComponent<platform::BoxCollider2D>().size = {20, 1};
    watch(floor);
    auto& gate = SceneObject::create("gate");
    gate.transform().setPosition({0, -1, 0});
    auto& gateBox = gate.addComponent<platform::BoxCollider2D>();
    // The gate spans y -1.25 to -0.75. The ball, of radius 0.5, touches it from a centre of about
    // -0.25 down to -1.75, then rests on the floor's top, -4.5, with its centre near -4.
    gateBox.size = {4, 0.5f};
    gateBox.isTrigger = true;
    watch(gate);
    auto& ball = SceneObject::create("ball");
    ball.transform().setPosition({0, 2, 0});
    ball.addComponent<platform::CircleCollider2D>().radius = 0.5f;
    auto& body = ball.addComponent<platform::Rigidbody2D>();
    ball.addComponent<ColliderEventSystem>();  // nobody listens: nothing is raised

    h.advance(3.0);
    EXPECT_EQ(events, (Events{"gate trigger-enter ball", "gate trigger-exit ball", "floor collision-enter ball"}));
    events.clear();
    body.setVelocity({0, 20});  // bounce off the floor and fly up through the gate again
    // Without gravity the ball does not fall back, which would add a second pass through the gate
    // to the record.
    body.gravityScale = 0;
    h.advance(1.0);
    EXPECT_EQ(events, (Events{"floor collision-exit ball", "gate trigger-enter ball", "gate trigger-exit ball"}));
}

TEST(ArbitraryEvents, DoneCarriesItsObject) {
    platform::testing::Harness h;
    auto& o = SceneObject::create("tween target");
    auto& done = o.addComponent<ArbitraryEvent>();
    done.dispatchEvent();  // no listener: nothing happens
    std::vector<SceneObject*> seen;
    done.Done.add([&](SceneObject& target) { seen.push_back(&target); });
    done.Done.add([&](SceneObject& target) { seen.push_back(&target); });
    done.dispatchEvent();
    // Two entries, not four: the dispatch made before the listeners were added is not replayed to
    // them.
    EXPECT_EQ(seen, (std::vector<SceneObject*>{&o, &o}));
}
