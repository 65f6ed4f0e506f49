#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/SceneParser.h"
#include "platform/scene/Template.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/testing/Harness.h"

using namespace platform;

namespace {

enum class Mood { CALM = 0, BUSY = 1 };

struct Point {
    int x = 0;
    std::string label;
    template <class F>
    static void describeFields(F& f) {
        f.field("x", &Point::x);
        f.field("label", &Point::label);
    }
};

class Sample : public Component {
    PLATFORM_COMPONENT(Sample)
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string text;
    Mood mood = Mood::CALM;
    Vec3 where;
    std::vector<Point> points;
    Ref<SceneObject> other;
    Ref<Sample> peer;
    Template spawn;
    std::shared_ptr<const TextAsset> note;
    // What the fields held when the component was created.
    int countAtCreate = -1;
    bool peerAtCreate = false;

    template <class F>
    static void describeFields(F& f) {
        f.field("count", &Sample::count);
        f.field("speed", &Sample::speed);
        f.field("flag", &Sample::flag);
        f.field("text", &Sample::text);
        f.field("mood", &Sample::mood);
        f.field("where", &Sample::where);
        f.field("points", &Sample::points);
        f.field("other", &Sample::other);
        f.field("peer", &Sample::peer);
        f.field("spawn", &Sample::spawn);
        f.field("note", &Sample::note);
    }

protected:
    void onCreate() override {
        countAtCreate = count;
        peerAtCreate = static_cast<bool>(peer);
    }
};

class Other : public Component {
    PLATFORM_COMPONENT(Other)
};

// A product folder written for the test.
struct TempProduct {
    std::filesystem::path dir;
    explicit TempProduct(const std::filesystem::path& base) : dir(base / "product") {
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "templates");
        std::filesystem::create_directories(dir / "resources/texts");
        write("product.json", R"({"name": "test", "firstScene": "Start"})");
        write("resources/texts/hello.txt", "salut");
        write("templates/Star.json", R"({"objects": [{"id": "star", "name": "Star",
            "components": [{"type": "Sample", "count": 7, "peer": "#star/Sample"}]},
            {"name": "Ray", "parent": "#star"}]})");
    }
    void write(const std::string& rel, const std::string& text) const {
        std::ofstream(dir / rel) << text;
    }
};

}  // namespace

template <>
struct platform::EnumNames<Mood> {
    static constexpr std::pair<std::string_view, Mood> values[] = {{"CALM", Mood::CALM}, {"BUSY", Mood::BUSY}};
};

struct SceneFiles : ::testing::Test {
    platform::testing::Harness h;
    TempProduct product{h.dataDir()};
    SceneFiles() {
        TypeRegistry::instance().add<Sample>();
        TypeRegistry::instance().add<Other>();
        h.engine().scenes().setProduct(Product::load(product.dir));
    }

    std::string errorOf(const std::string& json) {
        try {
            parseSceneText(json, "scenes/Bad.json", h.engine().scenes().product().get());
        } catch (const SceneError& e) {
            return e.what();
        }
        return "no error";
    }
};

TEST_F(SceneFiles, FieldsReferencesAndTemplatesAreBuilt) {
    h.loadSceneText("Start", R"({
      "objects": [
        {"id": "a", "name": "Alpha", "position": [1, 2], "rotation": [0, 0, 90], "scale": [2, 2, 1],
         "components": [{"type": "Sample", "count": 3, "speed": 1.5, "flag": true, "text": "ă î ș",
                         "mood": "BUSY", "where": [1, 2, 3], "points": [{"x": 4, "label": "p"}],
                         "other": "#b", "peer": "#b/Sample", "spawn": "@Star", "note": "texts/hello"}]},
        {"id": "b", "name": "Beta", "parent": "#a", "active": false,
         "components": [{"type": "Other"}, {"type": "Sample", "mood": 1, "enabled": false}]}
      ]})");
    SceneObject* alpha = findObjectByName("Alpha");
    ASSERT_NE(alpha, nullptr);
    auto* s = alpha->getComponent<Sample>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->countAtCreate, 3);  // fields are set before creation callbacks
    EXPECT_TRUE(s->peerAtCreate);    // and so are references to objects later in the file
    EXPECT_EQ(s->speed, 1.5f);
    EXPECT_TRUE(s->flag);
    EXPECT_EQ(s->text, "ă î ș");
    EXPECT_EQ(s->mood, Mood::BUSY);
    EXPECT_EQ(s->where, (Vec3{1, 2, 3}));
    ASSERT_EQ(s->points.size(), 1u);
    EXPECT_EQ(s->points[0].label, "p");
    EXPECT_EQ(s->other->name(), "Beta");
    ASSERT_TRUE(s->peer);
    EXPECT_EQ(s->peer->mood, Mood::BUSY);  // by number
    EXPECT_FALSE(s->peer->enabled());
    EXPECT_EQ(s->peer->countAtCreate, -1);  // inactive: created at first activation
    ASSERT_TRUE(s->note);
    EXPECT_EQ(s->note->text, "salut");
    EXPECT_EQ(alpha->transform().localScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(s->other->transform().parent(), &alpha->transform());

    // Each instance of a template is a fresh tree, its references resolved inside it.
    SceneObject& star1 = s->spawn.instantiate();
    SceneObject& star2 = s->spawn.instantiate();
    EXPECT_NE(&star1, &star2);
    EXPECT_EQ(star1.transform().childCount(), 1);
    auto* starSample = star1.getComponent<Sample>();
    EXPECT_EQ(starSample->countAtCreate, 7);
    EXPECT_EQ(starSample->peer.get(), starSample);
}

TEST_F(SceneFiles, EveryFaultNamesFileObjectAndField) {
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"objects": [{"id": "x", "components": [{"type": "Nope"}]}]})",
         "scenes/Bad.json: object 'x': field 'components[0].type': unknown component type \"Nope\""},
        {R"({"objects": [{"id": "x", "components": [{"type": "Sample", "other": "#ghost"}]}]})",
         "scenes/Bad.json: object 'x': field 'components[0].Sample.other': no object with id \"ghost\" in this file"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Sample", "count": "three"}]}]})",
         "scenes/Bad.json: object 'x': field 'components[0].Sample.count': expected a whole number, found a text"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Sample", "colour": 1}]}]})",
         "field 'components[0].Sample.colour': unknown field"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Sample", "mood": "ANGRY"}]}]})",
         "unknown value \"ANGRY\" (one of CALM, BUSY)"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Sample", "peer": "#y/Sample"}]}, {"id": "y"}]})",
         "object \"y\" has no Sample component"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Sample", "peer": "#y/Other"}]},
                          {"id": "y", "components": [{"type": "Other"}]}]})",
         "Other is not a Sample"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Sample", "spawn": "@Missing"}]}]})",
         "no template \"Missing\""},
        {R"({"objects": [{"id": "x", "components": [{"type": "Sample", "note": "texts/absent"}]}]})",
         "no text resource \"texts/absent\""},
        {R"({"objects": [{"id": "x", "components": [{"type": "Sample", "points": [{"x": 1.5}]}]}]})",
         "field 'components[0].Sample.points[0].x': expected a whole number"},
        {R"({"objects": [{"id": "x", "parent": "#y"}, {"id": "y", "parent": "#x"}]})", "the parents form a cycle"},
        {R"({"objects": [{"id": "x"}, {"id": "x"}]})", "id \"x\" is used twice"},
        {R"({"objects": [{"id": "x", "positon": [0, 0]}]})", "field 'positon': unknown member of an object"},
        {R"({"objects": [ )", "scenes/Bad.json: not valid JSON"},
    };
    for (const Case& c : cases) EXPECT_NE(errorOf(c.json).find(c.expected), std::string::npos) << errorOf(c.json);
}

TEST_F(SceneFiles, AsynchronousLoadActivatesAtTheSceneSwitch) {
    product.write("scenes/Next.json", R"({"objects": [{"name": "N", "components": [{"type": "Other"}]}]})");
    auto op = h.engine().scenes().loadSceneAsync("Next");
    EXPECT_FALSE(op->isDone());
    ASSERT_TRUE(h.stepUntil([&] { return op->isDone(); }, 1000));
    EXPECT_EQ(h.engine().scenes().activeSceneName(), "Next");
    EXPECT_NE(findObjectByName("N"), nullptr);
}

TEST_F(SceneFiles, ABrokenSceneStopsTheRunWithAnError) {
    product.write("scenes/Broken.json", R"({"objects": [{"id": "o", "components": [{"type": "Sample", "count": true}]}]})");
    h.engine().scenes().loadScene("Broken");
    h.step();
    EXPECT_TRUE(h.engine().stopped());
    EXPECT_EQ(h.engine().exitCode(), 2);
    ASSERT_TRUE(h.engine().failure());
    EXPECT_NE(h.engine().failure()->find("scenes/Broken.json: object 'o': field 'components[0].Sample.count'"),
              std::string::npos);
}

TEST_F(SceneFiles, UnsafeNamesAreRefused) {
    EXPECT_FALSE(isSafeRelativePath("../secret"));
    EXPECT_FALSE(isSafeRelativePath("/etc/passwd"));
    EXPECT_FALSE(isSafeRelativePath("a//b"));
    EXPECT_TRUE(isSafeRelativePath("texts/hello"));
    EXPECT_EQ(Resources::get().loadText("../product.json"), nullptr);
    h.engine().scenes().loadScene("../product");
    h.step();
    EXPECT_TRUE(h.engine().failure());
}
