/*
 * Drives scene objects, their components and events through creation, frames and destruction, and
 * checks what a caller can see at each point. The test components record their callbacks in
 * counters or strings that belong to the test; a Harness step runs a frame, and the expectations
 * read the records afterwards. Many tests change the scene from inside a callback, and Refs tell
 * whether an object is gone. Tests on the Objects fixture get fresh counters and a fresh harness
 * each, while the event and angle tests run without an engine.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/SceneObject.h"
#include "support/Harness.h"

using namespace platform;

namespace {

// Kept outside the probe, so the numbers can still be read after the probe is destroyed.
struct Counts {
    int created = 0, started = 0, updates = 0, lates = 0, destroyed = 0;
};

// Counts its callbacks into a Counts it does not own and runs an action the test may set on each
// update. onCreate and onDestroy accept a missing Counts, because onCreate can run inside
// addComponent, before a test has had a chance to set it. start, update and lateUpdate do not
// check, so counts must be set before the first frame in which the probe is active.
class Probe : public Component {
    PLATFORM_COMPONENT(Probe)
public:
    Probe() = default;
    explicit Probe(Counts* c) : counts(c) {}
    Counts* counts = nullptr;
    std::function<void(Probe&)> onUpdate;
    void onCreate() override { if (counts) ++counts->created; }
    void start() override { ++counts->started; }
    void update() override {
        ++counts->updates;
        if (onUpdate) onUpdate(*this);
    }
    void lateUpdate() override { ++counts->lates; }
    void onDestroy() override { if (counts) ++counts->destroyed; }
};

// Has no behaviour of its own: it is there for lookups by type and by name.
class Quiet : public Component {
    PLATFORM_COMPONENT(Quiet)
};

// A component that knows its letter, and may take a sibling along when it goes.
class Lettered : public Component {
    PLATFORM_COMPONENT(Lettered)
public:
    explicit Lettered(char l = '?') : letter(l) {}
    char letter;
    // Components this one destroys from its own onDestroy; they must still be alive then.
    std::vector<Component*> takesAlong;
    int* destroyed = nullptr;
    void onDestroy() override {
        if (destroyed) ++*destroyed;
        // The member is emptied before the first destruction and the loop walks the old contents,
        // so whatever a nested callback does to takesAlong cannot disturb the walk.
        for (Component* c : std::exchange(takesAlong, {})) destroyImmediate(*c);
    }
};

struct Objects : ::testing::Test {
    // Declared before the harness: probes still count while it tears the scene down.
    Counts counts, a, b;
    // For the test that must tell its probes apart: six from the start and one added during the
    // pass.
    std::array<Counts, 7> many;
    platform::testing::Harness h;
};

}  // namespace

TEST_F(Objects, LifecycleOrderAndDisabledComponents) {
    auto& o = SceneObject::create("o");
    // The pointer goes to the constructor, so it is already set when onCreate runs.
    auto& p = o.addComponent<Probe>(&counts);
    EXPECT_EQ(counts.created, 1);  // inside addComponent
    EXPECT_EQ(counts.started, 0);
    h.step();
    EXPECT_EQ(counts.started, 1);
    EXPECT_EQ(counts.updates, 1);
    EXPECT_EQ(counts.lates, 1);
    p.setEnabled(false);
    // Two frames pass without an update while the component is disabled.
    h.step(2);
    EXPECT_EQ(counts.updates, 1);
    p.setEnabled(true);
    h.step();
    EXPECT_EQ(counts.updates, 2);
    // Enabling it again resumes the updates but does not start it a second time.
    EXPECT_EQ(counts.started, 1);
}

TEST_F(Objects, CreationWaitsForActivation) {
    auto& o = SceneObject::create("o");
    o.setActive(false);
    auto& p = o.addComponent<Probe>();
    // Set only after addComponent, which is early enough: on an inactive object onCreate has not
    // run yet.
    p.counts = &counts;
    EXPECT_EQ(counts.created, 0);
    h.step();
    EXPECT_EQ(counts.started, 0);
    o.setActive(true);
    // setActive itself creates the component, before any frame; start still waits for the next
    // step.
    EXPECT_EQ(counts.created, 1);
    h.step();
    EXPECT_EQ(counts.started, 1);
}

TEST_F(Objects, DestructionDuringCallbacks) {
    auto& first = SceneObject::create("a").addComponent<Probe>();
    auto& second = SceneObject::create("b").addComponent<Probe>();
    first.counts = &a;
    second.counts = &b;
    // A Ref turns false once its object is destroyed, which makes it the way to ask here: the
    // plain references must not be used after that.
    Ref<Probe> refA(first), refB(second);
    // The first destroys itself immediately and the second with normal destruction, in the
    // same update; both go on running to the end of their callbacks.
    first.onUpdate = [&](Probe& self) {
        destroyImmediate(self.sceneObject());
        destroy(second.sceneObject());
        self.counts->lates += 100;  // memory still valid after destroying itself
    };
    h.step();
    EXPECT_FALSE(refA);
    EXPECT_EQ(a.destroyed, 1);
    // The 100 comes from the callback itself; a late call would have made it 101.
    EXPECT_EQ(a.lates, 100);  // no late call after immediate destruction
    // Deferred: the second still ran its update and late call in this frame.
    EXPECT_EQ(b.updates, 1);
    EXPECT_EQ(b.lates, 1);
    // Deferred destruction is carried out before the same step returns, after the late calls.
    EXPECT_EQ(b.destroyed, 1);
    EXPECT_FALSE(refB);
    h.step();
    EXPECT_EQ(b.updates, 1);
}

TEST_F(Objects, ChildrenGoWithTheirParentAndLookupsFindTypes) {
    auto& parent = SceneObject::create("parent");
    auto& child = SceneObject::create("child");
    child.transform().setParent(&parent.transform());
    auto& q = child.addComponent<Quiet>();
    child.addComponent<Quiet>();
    // The parent has no Quiet itself: both come from the child.
    EXPECT_EQ(parent.getComponentsInChildren<Quiet>().size(), 2u);
    // With two of the type on one object, lookups give the one added first.
    EXPECT_EQ(child.getComponentByTypeName("Quiet"), &q);
    EXPECT_EQ(q.typeName(), "Quiet");
    EXPECT_EQ(&child.getOrAddComponent<Quiet>(), &q);
    child.setActive(false);
    // Inactive objects are left out of the search unless the argument asks for them.
    EXPECT_TRUE(parent.getComponentsInChildren<Quiet>().empty());
    EXPECT_EQ(parent.getComponentsInChildren<Quiet>(true).size(), 2u);
    Ref<SceneObject> childRef(child);
    destroyImmediate(parent);
    EXPECT_FALSE(childRef);
    h.step();
    // Nothing is left in the engine: the child was removed with its parent.
    EXPECT_EQ(h.engine().objectCount(), 0u);
}

namespace {
// Notes, as it is destroyed, what its parent's list of children holds then.
class SiblingWatcher : public Component {
    PLATFORM_COMPONENT(SiblingWatcher)
public:
    // Belongs to the test and is used without a check, so it must be set before the object is
    // destroyed.
    std::vector<std::string>* seen = nullptr;
    std::function<void()> alsoOnDestroy;
    void onDestroy() override {
        const Transform* parent = transform().parent();
        std::string line = sceneObject().name() + ":";
        if (parent) {
            for (Transform* t : parent->children()) line += " " + t->sceneObject().name();
            // After the names come the count and the watcher's own index: "b: b c d #3 @0 first=b"
            // says that b finds three children, itself at index 0.
            line += " #" + std::to_string(parent->childCount()) + " @" + std::to_string(transform().siblingIndex());
            if (parent->childCount() > 0) line += " first=" + parent->child(0).sceneObject().name();
        }
        seen->push_back(line);
        if (alsoOnDestroy) alsoOnDestroy();
    }
};
}  // namespace

TEST_F(Objects, ChildrenLeavingWithTheirParentSeeTheSiblingsStillThere) {
    std::vector<std::string> seen;
    auto& parent = SceneObject::create("p");
    std::vector<SceneObject*> kids;
    for (const char* name : {"a", "b", "c", "d"}) {
        auto& kid = SceneObject::create(name);
        kid.transform().setParent(&parent.transform());
        kid.addComponent<SiblingWatcher>().seen = &seen;
        kids.push_back(&kid);
    }
    auto& elsewhere = SceneObject::create("elsewhere");
    // b's callback moves d away: d is then no longer the parent's to destroy.
    kids[1]->getComponent<SiblingWatcher>()->alsoOnDestroy = [&] { kids[3]->transform().setParent(&elsewhere.transform()); };
    // The parent is a root, so its line is only "p:". Standing last, it shows that the children go
    // before the parent's own components.
    auto& last = parent.addComponent<SiblingWatcher>();
    last.seen = &seen;
    destroyImmediate(parent);
    // Each child is still in the list during its own callback and out of it for the next one. b
    // writes its line before it moves d, so it counts three; c then finds only itself. d's line is
    // written after the move and so describes its new parent, where d is the only child.
    EXPECT_EQ(seen, (std::vector<std::string>{"a: a b c d #4 @0 first=a", "b: b c d #3 @0 first=b", "c: c #1 @0 first=c",
                                              "d: d #1 @0 first=d", "p:"}));
}

// Children leave their parent's list in any order, from the front, the back and the middle,
// and the list, the indexes and the count stay right through it and through later additions.
TEST_F(Objects, TheChildListStaysInOrderAsChildrenLeaveAndJoin) {
    auto& parent = SceneObject::create("p");
    std::map<std::string, SceneObject*> byName;
    // byName keeps the pointer even after the object is destroyed, so a step may only use names
    // that are alive at that point.
    auto add = [&](const std::string& name) {
        auto& kid = SceneObject::create(name);
        kid.transform().setParent(&parent.transform());
        byName[name] = &kid;
    };
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h"}) add(name);
    // Reads the children by index and through the view, expects both to agree and each index to
    // match its position, and returns the names joined. Names are single letters, so "cdf" means
    // three children.
    auto listed = [&] {
        std::string out;
        for (int i = 0; i < parent.transform().childCount(); ++i) {
            Transform& t = parent.transform().child(i);
            EXPECT_EQ(t.siblingIndex(), i) << t.sceneObject().name();
            out += t.sceneObject().name();
        }
        std::string viaView;
        for (Transform* t : parent.transform().children()) viaView += t->sceneObject().name();
        EXPECT_EQ(viaView, out);
        return out;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* children;
    };
    // The steps build on one another: each starts from the list the one before left. With e moved
    // out, "cdefg" becomes "cdfg", and when e comes back it joins at the end and does not regain
    // its old place.
    const Step steps[] = {
        {"the first leaves", [&] { destroyImmediate(*byName["a"]); }, "bcdefgh"},
        {"the next first leaves", [&] { destroyImmediate(*byName["b"]); }, "cdefgh"},
        {"the last leaves", [&] { destroyImmediate(*byName["h"]); }, "cdefg"},
        {"one from the middle is moved away", [&] { byName["e"]->transform().setParent(nullptr); }, "cdfg"},
        {"a newcomer joins at the end", [&] { add("x"); }, "cdfgx"},
        {"the one moved away comes back", [&] { byName["e"]->transform().setParent(&parent.transform()); }, "cdfgxe"},
        {"three leave from the front", [&] {
             // All three go before the list is read again, so several removals must add up
             // correctly without a read in between.
             for (const char* n : {"c", "d", "f"}) destroyImmediate(*byName[n]);
         }, "gxe"},
        {"all the rest leave from the front", [&] {
             for (const char* n : {"g", "x", "e"}) destroyImmediate(*byName[n]);
         }, ""},
        {"the list fills again", [&] { add("y"); add("z"); }, "yz"},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(listed(), step.children) << step.what;
    }
}

TEST_F(Objects, TheComponentListStaysInOrderAsComponentsLeaveAndJoin) {
    auto& o = SceneObject::create("o");
    std::map<char, Lettered*> byLetter;
    // A letter added again replaces the pointer of the earlier component.
    auto add = [&](char letter) { byLetter[letter] = &o.addComponent<Lettered>(letter); };
    for (char c = 'a'; c <= 't'; ++c) add(c);
    // Every way of reading the list agrees, and the first match is the first in order.
    auto listed = [&] {
        std::string out, typed;
        for (auto& c : o.components()) {
            EXPECT_TRUE(c) << "a left slot was handed out";
            // Components of other types are passed over; only the order of the lettered ones is
            // compared.
            if (auto* l = dynamic_cast<Lettered*>(c.get())) out += l->letter;
        }
        for (Lettered* l : o.getComponents<Lettered>()) typed += l->letter;
        EXPECT_EQ(typed, out);
        Lettered* first = o.getComponent<Lettered>();
        // Covers the empty list too: there first is null and the first character of an empty
        // string is again an empty string.
        EXPECT_EQ(first ? std::string(1, first->letter) : std::string(), out.substr(0, 1));
        EXPECT_EQ(o.getComponentByTypeName("Lettered"), first);
        return out;
    };
    // Destroys one component after another without reading the list. Each letter must name a
    // component that is still alive.
    auto drop = [&](const char* letters) {
        for (const char* l = letters; *l; ++l) destroyImmediate(*byLetter[*l]);
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* components;
    };
    // Each step works on the list the last one left, so their order matters. Before the ten leave
    // there are 18 components, so ten are more than half and eight stay, "mnopqrsx". Only the step
    // for r uses deferred destruction, which is why it also runs a frame.
    const Step steps[] = {
        {"the first leaves", [&] { drop("a"); }, "bcdefghijklmnopqrst"},
        {"the last leaves", [&] { drop("t"); }, "bcdefghijklmnopqrs"},
        {"one from the middle leaves", [&] { drop("j"); }, "bcdefghiklmnopqrs"},
        {"a newcomer joins at the end", [&] { add('x'); }, "bcdefghiklmnopqrsx"},
        // More than half leave without a read in between: the list closes up while they go.
        {"ten leave from the front", [&] { drop("bcdefghikl"); }, "mnopqrsx"},
        {"two more join", [&] { add('y'); add('z'); }, "mnopqrsxyz"},
        {"every other one leaves", [&] { drop("moqsy"); }, "nprxz"},
        {"one leaves at the next frame's end", [&] { destroy(*byLetter['r']); h.step(); }, "npxz"},
        {"all the rest leave", [&] { drop("npxz"); }, ""},
        {"the list fills again", [&] { add('u'); add('v'); }, "uv"},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(listed(), step.components) << step.what;
    }
}

TEST_F(Objects, ComponentsTakenAlongDuringTheirObjectsDestructionGoOnceAndTheRestStillGo) {
    // While the object goes, its first component's destruction takes the last eleven along (more
    // than half the list: it closes up on the way); every one is destroyed once, the rest after.
    auto& o = SceneObject::create("o");
    // A local counter, which the fixture's harness outlives: the components must be gone before
    // the test returns.
    int destroyed = 0;
    std::vector<Lettered*> parts;
    for (int i = 0; i < 20; ++i) {
        parts.push_back(&o.addComponent<Lettered>(static_cast<char>('a' + i)));
        parts.back()->destroyed = &destroyed;
    }
    // Positions 9 to 19, eleven of the twenty.
    parts[0]->takesAlong.assign(parts.begin() + 9, parts.end());
    destroyImmediate(o);
    // The first itself, the eleven it takes along and the eight left between them. One destroyed
    // twice would give more, one passed over would give fewer.
    EXPECT_EQ(destroyed, 20);
}

// A chain of objects as deep as it is long goes with its root, however deep (a walk that
// recursed once per level would run out of stack), and every object of it reads as gone.
TEST_F(Objects, AVeryDeepChainGoesWithItsRoot) {
    // The count includes the bottom object, which is why the loop below starts at 1.
    constexpr int depth = 300'000;
    // Built from the bottom up, each new object the parent of the chain so far: no walk down it.
    SceneObject* top = &SceneObject::create("bottom");
    Ref<SceneObject> bottom(*top);
    for (int i = 1; i < depth; ++i) {
        auto& above = SceneObject::create("link");
        // false leaves the local values alone; world positions do not matter here.
        top->transform().setParent(&above.transform(), false);
        top = &above;
    }
    Ref<SceneObject> root(*top);
    destroyImmediate(*top);
    // The two ends stand for the chain: the bottom is 299999 levels below the root.
    EXPECT_FALSE(root);
    EXPECT_FALSE(bottom);
    h.step();
    EXPECT_EQ(h.engine().objectCount(), 0u);
}

TEST_F(Objects, ActiveInHierarchyFollowsAncestorsAndReparenting) {
    auto& top = SceneObject::create("top");
    auto& mid = SceneObject::create("mid");
    auto& leaf = SceneObject::create("leaf");
    auto& parked = SceneObject::create("parked");
    mid.transform().setParent(&top.transform());
    leaf.transform().setParent(&mid.transform());
    // The only Probe in the scene, which the lookup by type below relies on.
    auto& p = leaf.addComponent<Probe>(&counts);
    h.step();
    ASSERT_EQ(counts.updates, 1);

    struct Case {
        const char* what;
        std::function<void()> change;
        bool leafActive;
    };
    // The cases run in order on the same four objects, each from the state the last one left.
    // After the second case top and mid are both off, so switching top on is not enough and leaf
    // stays inactive until mid is on as well. Once leaf is a root, top no longer matters and only
    // its own flag decides.
    const Case cases[] = {
        {"an ancestor two levels up goes inactive", [&] { top.setActive(false); }, false},
        {"the parent goes inactive under the inactive ancestor", [&] { mid.setActive(false); }, false},
        {"the ancestor comes back while the parent is still off", [&] { top.setActive(true); }, false},
        {"the parent comes back", [&] { mid.setActive(true); }, true},
        {"reparented under an inactive object", [&] {
             parked.setActive(false);
             leaf.transform().setParent(&parked.transform());
         }, false},
        {"that object is activated again", [&] { parked.setActive(true); }, true},
        {"reparented under an inactive subtree", [&] {
             top.setActive(false);
             leaf.transform().setParent(&mid.transform());
         }, false},
        {"made a root", [&] { leaf.transform().setParent(nullptr); }, true},
        {"its own flag off, then the old ancestor on", [&] {
             leaf.setActive(false);
             top.setActive(true);
         }, false},
        {"its own flag on again", [&] { leaf.setActive(true); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // Taken after the change and before the frame, so the difference is this frame's updates
        // alone.
        int before = counts.updates;
        h.step();
        EXPECT_EQ(leaf.activeInHierarchy(), c.leafActive);
        EXPECT_EQ(p.isActiveAndEnabled(), c.leafActive);
        EXPECT_EQ(counts.updates - before, c.leafActive ? 1 : 0);
        // The lookup finds active objects only: it gives p while leaf is active, and something
        // other than p while it is not.
        EXPECT_EQ(findObjectOfType<Probe>() == &p, c.leafActive);
    }
}

TEST_F(Objects, DestroyingAndAddingDuringAPassKeepsTheRestOfThePass) {
    std::vector<Probe*> probes;
    auto& each = many;
    // Probes are updated in the order they were created, so probe 0 acts before the others have
    // had their turn.
    for (int i = 0; i < 6; ++i) probes.push_back(&SceneObject::create("p").addComponent<Probe>(&each[i]));
    Counts& added = many[6];
    probes[0]->onUpdate = [&](Probe& self) {
        destroyImmediate(probes[2]->sceneObject());  // later in the list: not called any more
        destroyImmediate(*probes[4]);                 // the component alone
        SceneObject::create("new").addComponent<Probe>(&added);
        self.onUpdate = nullptr;
    };
    h.step();
    // Probes 2 and 4 are destroyed before their turn and get no update; 1, 3 and 5 keep theirs
    // although the list changed under the pass.
    const int updatesAfterOne[] = {1, 1, 0, 1, 0, 1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(each[i].updates, updatesAfterOne[i]) << "probe " << i;
    EXPECT_EQ(added.updates, 0);  // added during the pass: from the next frame on
    h.step();
    EXPECT_EQ(each[5].updates, 2);
    EXPECT_EQ(added.updates, 1);
    EXPECT_EQ(each[2].updates + each[4].updates, 0);
    // Six at the start, less the object of probe 2, plus the new one. The object of probe 4 lost
    // only its component and still counts.
    EXPECT_EQ(h.engine().objectCount(), 6u);
}

TEST_F(Objects, TransformsComposeThroughParents) {
    auto& parent = SceneObject::create("parent");
    auto& child = SceneObject::create("child");
    parent.transform().setLocalPosition({1, 2, 0});
    parent.transform().setLocalScale({2, 2, 1});
    parent.transform().setLocalEulerAngles({0, 0, 90});
    child.transform().setParent(&parent.transform(), false);
    // Scale, then rotation, then position of the parent: (1, 0, 0) doubles to (2, 0, 0), turns by
    // 90 degrees to (0, 2, 0) and moves by (1, 2, 0) to (1, 4, 0).
    child.transform().setLocalPosition({1, 0, 0});
    Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 4, 1e-5);
    // Setting a world position goes the other way: (5, 5) less (1, 2) is (4, 3), turned back (3,
    // -4), halved (1.5, -2) as the local position. Reading it must give (5, 5) again.
    child.transform().setPosition({5, 5, 0});
    Vec3 back = child.transform().position();
    EXPECT_NEAR(back.x, 5, 1e-5);
    EXPECT_NEAR(back.y, 5, 1e-5);
    // Re-parenting keeps the world position by default.
    child.transform().setParent(nullptr);
    // Without a parent, local and world position are the same, so the kept 5 shows up here.
    EXPECT_NEAR(child.transform().localPosition().x, 5, 1e-5);
    EXPECT_THROW(parent.transform().setParent(&parent.transform()), std::invalid_argument);
}

TEST(EulerAngles, RoundTripThroughQuaternions) {
    // Angles come back in the range from 0 to 360: 270 must not return as -90.
    for (Vec3 e : {Vec3{0, 0, 45}, Vec3{30, 0, 0}, Vec3{0, 60, 0}, Vec3{10, 20, 30}, Vec3{0, 0, 270}}) {
        Vec3 r = Quat::euler(e).eulerAngles();
        EXPECT_NEAR(r.x, e.x, 1e-3);
        EXPECT_NEAR(r.y, e.y, 1e-3);
        EXPECT_NEAR(r.z, e.z, 1e-3);
    }
}

TEST_F(Objects, PersistentObjectsSurviveSceneChanges) {
    auto& kept = SceneObject::create("kept");
    auto& keptChild = SceneObject::create("keptChild");
    keptChild.transform().setParent(&kept.transform());
    keptChild.setPersistent();  // marks the root
    Ref<SceneObject> keptRef(kept), childRef(keptChild), goneRef(SceneObject::create("gone"));
    h.loadSceneText("Next", R"({"objects": [{"name": "fresh"}]})");
    // Persistence covers the whole tree: asked of the child, it keeps the parent too.
    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(childRef);
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(h.engine().scenes().activeSceneName(), "Next");
    EXPECT_NE(findObjectByName("fresh"), nullptr);
}

TEST(EventTest, HandlersRunInOrderOverASnapshot) {
    Event<int> e;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference and so sees the token
    // assigned after the handler was added.
    Event<int>::Token second = 0;
    e.add([&](int v) {
        calls.push_back("first" + std::to_string(v));
        e.remove(second);                                      // takes effect next raise
        e.add([&](int) { calls.push_back("late"); });          // idem
    });
    second = e.add([&](int v) { calls.push_back("second" + std::to_string(v)); });
    e.raise(1);
    // The raise works on the handlers present when it began: second still runs although it was
    // removed meanwhile, and late does not run yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1"}));
    calls.clear();
    e.removeAll();
    e.raise(2);  // nobody listens: nothing happens
    EXPECT_TRUE(calls.empty());

    // Only its address matters, as the key under which the handlers are added.
    int owner = 0;
    e.add(&owner, [&](int) { calls.push_back("a"); });
    e.add(&owner, [&](int) { calls.push_back("b"); });
    // Takes away one handler, not all of this owner's, so "a" stays.
    e.removeOwner(&owner);  // the last one added
    e.raise(3);
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
}

TEST(EventTest, RemovalByTokenKeepsTheOrderOfTheRest) {
    Event<> e;
    std::vector<int> calls;
    std::vector<Event<>::Token> tokens;
    for (int i = 0; i < 10; ++i) tokens.push_back(e.add([&calls, i] { calls.push_back(i); }));
    for (int i = 0; i < 10; i += 2) e.remove(tokens[i]);  // compacts on the way
    e.remove(tokens[0]);                                   // again: nothing happens
    e.remove(12345);                                       // unknown: nothing happens
    EXPECT_EQ(e.size(), 5u);
    Event<> copy = e;
    // Tokens from before the copy are valid in it as well; removing handler 1 here must not take
    // it from e.
    copy.remove(tokens[1]);  // the copy is its own list
    e.raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 5, 7, 9}));
    calls.clear();
    copy.raise();
    EXPECT_EQ(calls, (std::vector<int>{3, 5, 7, 9}));
    e.add([&] { calls.push_back(10); });
    // These tokens were given out before the earlier removals and must still find their handlers.
    // Only the handler added last is left.
    for (int i = 1; i < 10; i += 2) e.remove(tokens[i]);
    calls.clear();
    e.raise();
    EXPECT_EQ(calls, std::vector<int>{10});
}

TEST(EventTest, AnExceptionStopsTheRaise) {
    Event<> e;
    int after = 0;
    e.add([] { throw std::runtime_error("stop"); });
    e.add([&] { ++after; });
    // The exception reaches whoever raised the event, and the handlers behind the throwing one are
    // not called.
    EXPECT_THROW(e.raise(), std::runtime_error);
    EXPECT_EQ(after, 0);
}

TEST_F(Objects, AnExceptionInACallbackEndsThatStepOnly) {
    auto& bad = SceneObject::create("bad").addComponent<Probe>();
    auto& good = SceneObject::create("good").addComponent<Probe>();
    bad.counts = &a;
    good.counts = &b;
    // bad was created first, so good gets its update after the exception in the same frame.
    bad.onUpdate = [](Probe&) { throw std::runtime_error("broken update"); };
    h.step(2);
    EXPECT_EQ(b.updates, 2);
    // Logged once per frame: a component that throws is not switched off, but called again in the
    // next one.
    EXPECT_EQ(h.log().count(LogLevel::Exception, "broken update"), 2u);
}
