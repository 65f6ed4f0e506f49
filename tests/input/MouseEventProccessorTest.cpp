#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "input/MouseEventProccessor.h"
#include "input/MouseEventSystem.h"
#include "input/SceneObjectExtension.h"
#include "input/NumberDisplayMouseEvent.h"
#include "input/SequenceMouseEvent.h"
#include "input/SpriteMouseEvent.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "support/Harness.h"
#include "visual/ObjectSequence.h"
#include "visual/ObjectSequenceNumberDisplay.h"

using platform::Input;
using platform::LogLevel;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

namespace {

using Events = std::vector<std::string>;

// A scene with the demo's camera: 1920 x 1080 pixels over 19.2 x 10.8 units, the screen centre
// on the world origin. Pointer positions are given in world units and turned into pixels.
struct Pointer : ::testing::Test {
    // 1/64 s frames keep game time exact, so the double-click boundary is met to the bit.
    platform::testing::Harness h{{.product = std::nullopt, .frameDelta = 1.0 / 64}};
    Events events;

    Pointer() {
        auto& cam = SceneObject::create("Main Camera");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<platform::Camera>();
    }

    static Vec2 screen(float x, float y) { return {960 + 100 * x, 540 + 100 * y}; }

    // A subscribed sprite: a 2 x 2 box collider, a renderer on `layer`, and a handler that
    // records "name TYPE".
    MouseEventSystem& button(const std::string& name, Vec3 at, const std::string& layer = "Default", int order = 0,
                             bool withRenderer = true) {
        auto& o = SceneObject::create(name);
        o.transform().setPosition(at);
        if (withRenderer) {
            auto& r = o.addComponent<platform::SpriteRenderer>();
            r.sortingLayerName = layer;
            r.sortingOrder = order;
        }
        o.addComponent<platform::BoxCollider2D>().size = {2, 2};
        auto& events = GetOrAddComponent<MouseEventSystem>(o);
        record(events, name);
        return events;
    }
    void record(MouseEventSystem& system, const std::string& label) {
        system.MouseEvent.add([this, label](SceneObject*, MouseEventType type) {
            events.push_back(label + " " + std::string(mouseEventTypeName(type)));
        });
    }

    void moveTo(float x, float y) {
        Input::movePointer(screen(x, y));
        h.step();
    }
    void press() {
        Input::pressButton(0);
        h.step();
    }
    void release() {
        Input::releaseButton(0);
        h.step();
    }
    void clickAt(float x, float y) {
        auto p = screen(x, y);
        h.click(p.x, p.y);
    }
    Events take() { return std::exchange(events, {}); }
};

}  // namespace

TEST_F(Pointer, TheTopMostSubscribedObjectGetsTheClick) {
    struct Case {
        const char* what;
        std::string lowLayer;
        int lowOrder;
        std::string highLayer;
        int highOrder;
    };
    const Case cases[] = {
        {"ranks compare as numbers", "layer3", 0, "layer10", 0},
        {"Default is below layer0", "Default", 5, "layer0", 0},
        {"the first number in the name", "foreground9", 0, "layer12", -3},
        {"same layer: the higher order", "layer5", -2, "layer5", 1},
        {"negative orders", "Default", -7, "Default", -6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made in both orders, so neither creation nor component order decides.
        for (bool highFirst : {false, true}) {
            auto& first = highFirst ? button("high", {0, 0, 0}, c.highLayer, c.highOrder) : button("low", {0.5f, 0, 0}, c.lowLayer, c.lowOrder);
            auto& second = highFirst ? button("low", {0.5f, 0, 0}, c.lowLayer, c.lowOrder) : button("high", {0, 0, 0}, c.highLayer, c.highOrder);
            clickAt(0.2f, 0);
            EXPECT_EQ(take(), (Events{"high DOWN", "high UP", "high CLICK"}));
            platform::destroyImmediate(first.sceneObject());
            platform::destroyImmediate(second.sceneObject());
        }
    }
}

TEST_F(Pointer, SubscriptionAndRendererWinOverWhatLiesOnTop) {
    button("button", {0, 0, 0}, "layer1");
    // A decorative collider with a renderer on a higher layer, without a subscription.
    auto& deco = SceneObject::create("decoration");
    deco.addComponent<platform::SpriteRenderer>().sortingLayerName = "layer12";
    deco.addComponent<platform::BoxCollider2D>().size = {4, 4};
    // A subscribed collider without a renderer, overlapping the button's right side.
    button("bare", {1.5f, 0, 0}, "", 0, false);
    clickAt(0, 0);
    EXPECT_EQ(take(), (Events{"button DOWN", "button UP", "button CLICK"}));
    clickAt(0.75f, 0);
    EXPECT_EQ(take(), (Events{"button DOWN", "button UP", "button CLICK"}));
    clickAt(1.8f, 0);  // the subscription wins over the decoration's higher layer
    EXPECT_EQ(take(), (Events{"bare DOWN", "bare UP", "bare CLICK"}));
    clickAt(-1.5f, 1.5f);  // the decoration alone: hit, but nobody listens
    EXPECT_EQ(take(), Events{});
    // An inactive object is never hit.
    auto& hidden = button("hidden", {-5, 0, 0}, "layer10");
    hidden.sceneObject().setActive(false);
    clickAt(-5, 0);
    EXPECT_EQ(take(), Events{});
}

TEST_F(Pointer, ChangesBetweenClicksCountAtOnce) {
    auto& a = button("A", {0, 0, 0}, "layer5");
    auto& b = button("B", {0.5f, 0, 0}, "layer3");
    clickAt(0.2f, 0);
    EXPECT_EQ(take(), (Events{"A DOWN", "A UP", "A CLICK"}));
    a.sceneObject().getComponent<platform::SpriteRenderer>()->sortingLayerName = "layer1";  // the kept rank follows
    clickAt(0.2f, 0);
    EXPECT_EQ(take(), (Events{"B DOWN", "B UP", "B CLICK"}));
    auto* bCollider = b.sceneObject().getComponent<platform::BoxCollider2D>();
    bCollider->setEnabled(false);  // off since the world last saw it: not a hit, A is
    clickAt(0.2f, 0);
    EXPECT_EQ(take(), (Events{"A DOWN", "A UP", "A CLICK"}));
    // A badly named layer on a switched-off collider is never compared.
    b.sceneObject().getComponent<platform::SpriteRenderer>()->sortingLayerName = "overlay";
    clickAt(0.2f, 0);
    EXPECT_EQ(take(), (Events{"A DOWN", "A UP", "A CLICK"}));
    EXPECT_EQ(h.log().count(LogLevel::Exception, "Wrong sortingLayerName format"), 0u);
    // Moved away by code between frames: hit at its new place only.
    a.transform().setPosition({4, 0, 0});
    clickAt(0.2f, 0);
    EXPECT_EQ(take(), Events{});
    clickAt(4, 0);
    EXPECT_EQ(take(), (Events{"A DOWN", "A UP", "A CLICK"}));
}

TEST_F(Pointer, PressOnOneObjectAndReleaseOverAnother) {
    button("A", {-3, 0, 0});
    button("B", {3, 0, 0});
    moveTo(-3, 0);
    press();
    moveTo(0, 0);  // over nothing while held
    moveTo(3, 0);
    release();
    EXPECT_EQ(take(), (Events{"A DOWN", "B UP", "B CLICK"}));
}

TEST_F(Pointer, MoveCaptureAddsHoverAndHeldEvents) {
    button("A", {-3, 0, 0});
    button("B", {3, 0, 0});
    // Move capture off: only presses and releases.
    moveTo(-3, 0);
    press();
    h.step(2);
    moveTo(3, 0);
    release();
    moveTo(0, 0);
    EXPECT_EQ(take(), (Events{"A DOWN", "B UP", "B CLICK"}));

    MouseEventProccessor::Instance().captureMouseMouveEvents = true;
    // The press starts over A, which is not hovered yet: DOWN and ENTER, no PRESSED.
    Input::movePointer(screen(-3, 0));
    press();
    EXPECT_EQ(take(), (Events{"A DOWN", "A ENTER"}));
    h.step();
    EXPECT_EQ(take(), (Events{"A PRESSED", "A OVER"}));
    release();
    EXPECT_EQ(take(), (Events{"A UP", "A CLICK", "A OVER"}));
    moveTo(3, 0);
    EXPECT_EQ(take(), (Events{"A EXIT", "B ENTER"}));
    moveTo(0, 0);
    moveTo(0, 2);
    EXPECT_EQ(take(), Events{"B EXIT"});  // once, not every frame over nothing
}

TEST_F(Pointer, DoubleClicksAreTimedOnGameTime) {
    auto& target = button("element", {0, 0, 0});
    target.hasDoubleClick = true;
    auto p = screen(0, 0);
    Input::movePointer(p);

    struct Case {
        const char* what;
        std::vector<int> releaseFrames;  // frames after the first release, in 1/64 s
        Events expected;
    };
    const Case cases[] = {
        // about 0.0, 0.3, 0.45, 0.6 and 0.9 s
        {"a pair keeps its reference", {0, 19, 29, 38, 58},
         {"element CLICK", "element DOUBLE_CLICK", "element DOUBLE_CLICK", "element CLICK", "element DOUBLE_CLICK"}},
        {"exactly 0.5 s is a double click", {0, 32}, {"element CLICK", "element DOUBLE_CLICK"}},
        {"one frame later is not", {0, 33}, {"element CLICK", "element CLICK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.step(64);  // more than the delay since the last case
        int frame = 0;
        for (int at : c.releaseFrames) {
            h.step(at - frame - 1 > 0 ? at - frame - 1 : 0);
            Input::pressButton(0);
            h.step();
            Input::releaseButton(0);
            h.step();
            frame = at + 1;
        }
        Events clicks;
        for (auto& e : take())
            if (e.find("CLICK") != std::string::npos) clicks.push_back(e);
        EXPECT_EQ(clicks, c.expected);
    }
}

TEST_F(Pointer, CaptureSwitchedOffSilencesEverythingAndKeepsTheHover) {
    auto& processor = MouseEventProccessor::Instance();
    processor.captureMouseMouveEvents = true;
    auto& a = button("A", {-3, 0, 0});
    moveTo(-3, 0);
    EXPECT_EQ(take(), Events{"A ENTER"});

    processor.setCaptureEvents(false);
    EXPECT_TRUE(h.log().contains(LogLevel::Info, "Setting captureEvents to: False"));
    clickAt(-3, 0);
    moveTo(0, 0);
    a.dispatchMouse(MouseEventType::CLICK);  // even a direct delivery is dropped
    EXPECT_EQ(take(), Events{});
    EXPECT_TRUE(a.entered());
    EXPECT_EQ(processor.lastHit(), &a);

    // Back on: the kept hover ends at the first processed frame that finds nothing.
    processor.setCaptureEvents(true);
    EXPECT_TRUE(h.log().contains("Setting captureEvents to: True"));
    h.step();
    EXPECT_EQ(take(), Events{"A EXIT"});
    EXPECT_FALSE(a.entered());

    // And a hover kept over the same object goes on with OVER, not a second ENTER.
    moveTo(-3, 0);
    processor.setCaptureEvents(false);
    h.step(3);
    processor.setCaptureEvents(true);
    h.step();
    EXPECT_EQ(take(), (Events{"A ENTER", "A OVER"}));

    // A handler that switches capture off stops the events after it in the same frame.
    a.MouseEvent.add([&](SceneObject*, MouseEventType type) {
        if (type == MouseEventType::UP) processor.setCaptureEvents(false);
    });
    clickAt(-3, 0);
    EXPECT_EQ(take(), (Events{"A DOWN", "A OVER", "A UP"}));
}

TEST_F(Pointer, ASwitchedOffSubscriptionOnTopSwallowsTheClick) {
    auto& top = button("top", {0, 0, 0}, "layer10");
    button("beneath", {0, 0, 0}, "layer3");
    top.setEnabled(false);
    clickAt(0, 0);
    EXPECT_EQ(take(), Events{});
    top.setEnabled(true);
    clickAt(0, 0);
    EXPECT_EQ(take(), (Events{"top DOWN", "top UP", "top CLICK"}));
}

TEST_F(Pointer, EveryComponentOfTheObjectReceivesItsEventsButTheLastExit) {
    MouseEventProccessor::Instance().captureMouseMouveEvents = true;
    auto& first = button("A", {-3, 0, 0});
    auto& second = first.sceneObject().addComponent<MouseEventSystem>();
    record(second, "A2");
    auto& other = first.sceneObject().addComponent<SpriteMouseEvent>();
    platform::SpriteRenderer* seen = nullptr;
    other.MouseEvent.add([&](platform::SpriteRenderer* r, MouseEventType) { seen = r; });
    button("B", {3, 0, 0});

    clickAt(-3, 0);
    EXPECT_EQ(take(), (Events{"A DOWN", "A2 DOWN", "A ENTER", "A2 ENTER", "A UP", "A2 UP", "A CLICK", "A2 CLICK", "A OVER",
                              "A2 OVER"}));
    EXPECT_EQ(seen, first.sceneObject().getComponent<platform::SpriteRenderer>());
    moveTo(3, 0);  // to another object: all of A's components hear the EXIT
    EXPECT_EQ(take(), (Events{"A EXIT", "A2 EXIT", "B ENTER"}));
    moveTo(-3, 0);
    take();
    moveTo(0, 3);  // to nothing: only the component that was hit
    EXPECT_EQ(take(), Events{"A EXIT"});

    // With the first one gone, the next in component order is the one hit.
    platform::destroyImmediate(first);
    moveTo(-3, 0);
    moveTo(0, 3);
    EXPECT_EQ(take(), (Events{"A2 ENTER", "A2 EXIT"}));
}

TEST_F(Pointer, HitsAreFoundThroughTheMainCamera) {
    button("left", {-4, 0, 0});
    button("right", {4, 0, 0});
    // A second camera drawn first (lower depth) looks at x = 4: the screen centre shows "right".
    auto& side = SceneObject::create("Side Camera");
    side.transform().setPosition({4, 0, -10});
    auto& sideCamera = side.addComponent<platform::Camera>();
    sideCamera.depth = -1;
    clickAt(0, 0);
    EXPECT_EQ(take(), (Events{"right DOWN", "right UP", "right CLICK"}));
    sideCamera.setEnabled(false);
    clickAt(-4, 0);
    EXPECT_EQ(take(), (Events{"left DOWN", "left UP", "left CLICK"}));
    sideCamera.setEnabled(true);
    side.setActive(false);
    clickAt(-4, 0);
    EXPECT_EQ(take(), (Events{"left DOWN", "left UP", "left CLICK"}));
    side.setActive(true);
    platform::destroyImmediate(side);
    clickAt(-4, 0);
    EXPECT_EQ(take(), (Events{"left DOWN", "left UP", "left CLICK"}));
}

TEST_F(Pointer, ABadLayerNameAbandonsOnlyThatFrame) {
    MouseEventProccessor::Instance().captureMouseMouveEvents = true;
    button("good", {0, 0, 0}, "layer2");
    auto& bad = button("bad", {0.5f, 0, 0}, "overlay");
    button("elsewhere", {-5, 0, 0}, "layer1");

    // Alone under the pointer, the badly named layer is never compared.
    moveTo(1.3f, 0);
    EXPECT_EQ(take(), Events{"bad ENTER"});
    moveTo(0.8f, 0);  // both under the pointer: every frame there fails, and nothing is delivered
    moveTo(0.6f, 0);
    EXPECT_EQ(take(), Events{});
    EXPECT_EQ(h.log().count(LogLevel::Exception, "Wrong sortingLayerName format: overlay"), 2u);
    moveTo(-5, 0);  // the next frame starts afresh
    EXPECT_EQ(take(), (Events{"bad EXIT", "elsewhere ENTER"}));

    // A badly named layer of an object without a subscription is never compared.
    platform::destroyImmediate(bad);
    clickAt(0.5f, 0);
    EXPECT_EQ(take(), (Events{"good DOWN", "elsewhere EXIT", "good ENTER", "good UP", "good CLICK", "good OVER"}));
    EXPECT_EQ(h.log().count(LogLevel::Exception, "Wrong sortingLayerName format"), 2u);
}

TEST_F(Pointer, RankOfASortingLayer) {
    EXPECT_EQ(MouseEventProccessor::sortingLayerRank("Default"), -1);
    EXPECT_EQ(MouseEventProccessor::sortingLayerRank("layer0"), 0);
    EXPECT_EQ(MouseEventProccessor::sortingLayerRank("layer12"), 12);
    EXPECT_EQ(MouseEventProccessor::sortingLayerRank("foreground9"), 9);
    EXPECT_EQ(MouseEventProccessor::sortingLayerRank("l2a33"), 2);
    EXPECT_EQ(MouseEventProccessor::sortingLayerRank("007"), 7);
    for (const char* bad : {"default", "", "top layer"}) {
        try {
            MouseEventProccessor::sortingLayerRank(bad);
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Wrong sortingLayerName format: ") + bad);
        }
    }
}

TEST_F(Pointer, SubscriptionsAndTheProcessorBelongToTheScene) {
    auto& lonely = SceneObject::create("lonely");
    auto& events = GetOrAddComponent<MouseEventSystem>(lonely);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "2D Collider not found(lonely)!"));
    EXPECT_EQ(&GetOrAddComponent<MouseEventSystem>(lonely), &events);
    EXPECT_EQ(events.actualTarget(), &lonely);
    EXPECT_EQ(lonely.addComponent<SpriteMouseEvent>().actualTarget(), nullptr);  // no renderer

    // Each typed subscription hands its handlers the object's component of its kind.
    auto& answer = SceneObject::create("answer");
    answer.addComponent<platform::BoxCollider2D>();
    auto& sequence = answer.addComponent<ObjectSequence>();
    auto& display = answer.addComponent<ObjectSequenceNumberDisplay>();
    EXPECT_EQ(answer.addComponent<SequenceMouseEvent>().actualTarget(), &sequence);
    EXPECT_EQ(answer.addComponent<NumberDisplayMouseEvent>().actualTarget(), &display);
    EXPECT_FALSE(h.log().contains("2D Collider not found(answer)!"));

    auto* processorObject = platform::findObjectByName("MOUSE_EVENT_PROCCESSOR");
    ASSERT_NE(processorObject, nullptr);
    EXPECT_EQ(processorObject->getComponent<MouseEventProccessor>(), &MouseEventProccessor::Instance());

    // A hovered object destroyed is forgotten without an EXIT; the next object gets its ENTER.
    auto& processor = MouseEventProccessor::Instance();
    processor.captureMouseMouveEvents = true;
    auto& gone = button("gone", {0, 0, 0}, "layer2");
    button("under", {0, 0, 0}, "layer1");
    moveTo(0, 0);
    platform::destroyImmediate(gone.sceneObject());
    h.step();
    EXPECT_EQ(take(), (Events{"gone ENTER", "under ENTER"}));

    // A new scene makes a fresh processor with the switches at their defaults.
    h.loadSceneText("Next", R"({"objects": []})");
    EXPECT_EQ(platform::findObjectByName("MOUSE_EVENT_PROCCESSOR"), nullptr);
    auto& fresh = MouseEventProccessor::Instance();
    EXPECT_TRUE(fresh.captureEvents());
    EXPECT_FALSE(fresh.captureMouseMouveEvents);
    EXPECT_EQ(fresh.lastHit(), nullptr);
}

TEST_F(Pointer, TheGateIsATouchOrAPresentMouse) {
    button("A", {0, 0, 0});
    Input::setMousePresent(false);
    clickAt(0, 0);
    EXPECT_EQ(take(), Events{});
    // A touch drives button 0, and its ending frame still counts.
    auto p = screen(0, 0);
    Input::beginTouch(3, p);
    h.step();
    Input::endTouch(3, p);
    h.step();
    EXPECT_EQ(take(), (Events{"A DOWN", "A UP", "A CLICK"}));
    Input::setMousePresent(true);
    clickAt(0, 0);
    EXPECT_EQ(take(), (Events{"A DOWN", "A UP", "A CLICK"}));
}

TEST_F(Pointer, SubscriptionsAreAuthoredInSceneFiles) {
    h.loadSceneText("Buttons", R"({"objects": [
        {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
        {"name": "play", "components": [
            {"type": "SpriteRenderer", "sortingLayer": "Default"},
            {"type": "BoxCollider2D", "size": [2, 2]},
            {"type": "MouseEventSystem", "hasDoubleClick": true}]}
    ]})");
    auto* play = platform::findObjectByName("play");
    ASSERT_NE(play, nullptr);
    auto* events = play->getComponent<MouseEventSystem>();
    ASSERT_NE(events, nullptr);
    EXPECT_TRUE(events->hasDoubleClick);
    EXPECT_EQ(events->spriteCollider(), play->getComponent<platform::Collider2D>());
    record(*events, "play");
    clickAt(0, 0);
    clickAt(0, 0);
    EXPECT_EQ(take(), (Events{"play DOWN", "play UP", "play CLICK", "play DOWN", "play UP", "play DOUBLE_CLICK"}));
}

TEST_F(Pointer, AColliderWithoutASizeMakesTheWholeSpriteClickable) {
    // A 300 x 100 pixel sprite at 100 pixels per unit, on an object scaled twice: 6 x 2 units.
    auto texture = platform::Texture::create(300, 100, std::vector<platform::Rgba>(300 * 100, {255, 255, 255, 255}));
    auto& o = SceneObject::create("banner");
    o.transform().setLocalScale({2, 2, 1});
    o.addComponent<platform::SpriteRenderer>().sprite = platform::Sprite::create(texture, {0, 0, 300, 100});
    auto& box = o.addComponent<platform::BoxCollider2D>();
    EXPECT_EQ(box.size, (Vec2{3, 1}));
    record(GetOrAddComponent<MouseEventSystem>(o), "banner");
    clickAt(2.9f, 0.9f);
    EXPECT_EQ(take(), (Events{"banner DOWN", "banner UP", "banner CLICK"}));
    clickAt(0, 1.1f);
    clickAt(3.1f, 0);
    EXPECT_EQ(take(), Events{});
}

TEST_F(Pointer, AnExitHandlerThatDestroysTheNextObjectEndsTheHover) {
    MouseEventProccessor::Instance().captureMouseMouveEvents = true;
    auto& a = button("A", {-3, 0, 0});
    auto& b = button("B", {3, 0, 0});
    platform::Ref<SceneObject> bObject = b.sceneObject();
    a.MouseEvent.add([&](SceneObject*, MouseEventType type) {
        if (type == MouseEventType::EXIT && bObject) platform::destroyImmediate(*bObject);
    });
    moveTo(-3, 0);
    moveTo(3, 0);
    moveTo(0, 3);
    EXPECT_EQ(take(), (Events{"A ENTER", "A EXIT"}));  // one EXIT, and B never entered
    EXPECT_FALSE(a.entered());
}

// The held button's hit test and the hover's share one choice of the top-most hit while nothing
// of the order changes between them; whatever a PRESSED handler changes, the hover of the same
// frame sees.
TEST_F(Pointer, TheHoverSeesWhatTheHeldButtonsHandlerChanged) {
    struct Case {
        const char* what;
        std::function<void(SceneObject& a, SceneObject& b)> change;
    };
    const Case cases[] = {
        {"the other's sorting order raised", [](SceneObject& a, SceneObject&) { a.getComponent<platform::SpriteRenderer>()->sortingOrder = 5; }},
        {"the other's layer raised", [](SceneObject& a, SceneObject&) { a.getComponent<platform::SpriteRenderer>()->sortingLayerName = "layer9"; }},
        {"the top one's renderer gone", [](SceneObject&, SceneObject& b) { platform::destroyImmediate(*b.getComponent<platform::SpriteRenderer>()); }},
        {"the top one's collider off", [](SceneObject&, SceneObject& b) { b.getComponent<platform::BoxCollider2D>()->setEnabled(false); }},
        {"the top one moved away", [](SceneObject&, SceneObject& b) { b.transform().setPosition({5, 0, 0}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& processor = MouseEventProccessor::Instance();
        processor.captureMouseMouveEvents = true;
        auto& a = button("A", {0, 0, 0}, "layer1", 0);
        auto& b = button("B", {0.5f, 0, 0}, "layer1", 1);
        moveTo(0.2f, 0);
        press();
        EXPECT_EQ(take(), (Events{"B ENTER", "B DOWN", "B OVER"}));
        // Held with nothing changing: one choice a frame serves both hit tests.
        std::uint64_t before = processor.picks();
        h.step(3);
        EXPECT_EQ(processor.picks() - before, 3u);
        EXPECT_EQ(take(), (Events{"B PRESSED", "B OVER", "B PRESSED", "B OVER", "B PRESSED", "B OVER"}));

        bool changed = false;
        b.MouseEvent.add([&](SceneObject*, MouseEventType type) {
            if (type != MouseEventType::PRESSED || changed) return;
            changed = true;
            c.change(a.sceneObject(), b.sceneObject());
        });
        h.step();
        EXPECT_EQ(take(), (Events{"B PRESSED", "B EXIT", "A ENTER"}));
        release();
        take();
        platform::destroyImmediate(a.sceneObject());
        platform::destroyImmediate(b.sceneObject());
        h.step();
        take();
    }
}
