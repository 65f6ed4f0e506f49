/*
 * Feeds scene, template, product and image files, many of them faulty, to the loaders and checks
 * either the live objects that come out or the words of the error. The component types declared
 * here list their JSON fields in describeFields; the fixture registers them and loads a small
 * product folder before a test body runs. Good scenes go through the harness and their objects are
 * then found by name, while bad texts go straight to the parser and the message of its SceneError
 * is searched for a fragment. The last two tests do without the fixture and check limits on image
 * size and JSON nesting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Image.h"
#include "platform/resources/Product.h"
#include "platform/resources/Resources.h"
#include "platform/reflection/SceneError.h"
#include "platform/scene/SceneParser.h"
#include "platform/scene/Template.h"
#include "platform/scene/TypeRegistry.h"
#include "support/Harness.h"

using namespace platform;

namespace {

// A scene may give a value by name or by number: "BUSY" and 1 both arrive as Mood::BUSY.
enum class Mood { CALM = 0, BUSY = 1 };

// Element type of Sample::points. It is no component and is not registered; its describeFields
// alone tells the reader which members an entry such as {"x": 4, "label": "p"} fills.
struct Point {
    int x = 0;
    std::string label;
    template <class F>
    static void describeFields(F& f) {
        f.field("x", &Point::x);
        f.field("label", &Point::label);
    }
};

// Holds one field of each kind the reader has to convert: numbers, a flag, text, an enum, a
// vector, a list of structs, references, a template and a text resource.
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
    // Written as "#id" in a scene; an id that no object of the same file carries is an error.
    Ref<SceneObject> other;
    // Written as "#id/Sample" for a component in the file, or as "@Name" to build a template and
    // point at the Sample on its root object.
    Ref<Sample> peer;
    // Also written as "@Name", but it holds the template itself, from which instantiate() makes a
    // new tree on each call.
    Template spawn;
    // Given as a path below the resources folder without the ending, so "texts/hello" finds
    // resources/texts/hello.txt.
    std::shared_ptr<const TextAsset> note;
    // What the fields held when the component was created.
    int countAtCreate = -1;
    bool peerAtCreate = false;

    // Ties JSON keys to members. A key that is not listed is refused as an unknown field, so a new
    // member must be added here before a file can set it. The two members that record the state at
    // creation are left out, and no file can set them.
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
    // Copies the state as it is when the engine calls this, which lets a test see whether the
    // values and references from the file were already in place. Until it runs, countAtCreate
    // stays -1, the sign of an object that was never activated.
    void onCreate() override {
        countAtCreate = count;
        peerAtCreate = static_cast<bool>(peer);
    }
};

// Has no fields and serves mainly as the wrong type where a Sample is wanted.
class Other : public Component {
    PLATFORM_COMPONENT(Other)
};

// An interface that components offer (abstract, not a type of the registry), and a component
// with a field of that type.
class Source : public Component {
public:
    virtual int next() = 0;
};

class Reader : public Component {
    PLATFORM_COMPONENT(Reader)
public:
    // No class here derives from Source, so a reference given to this field can only end in the
    // error about a missing component.
    Ref<Source> source;
    template <class F>
    static void describeFields(F& f) {
        f.field("source", &Reader::source);
    }
};

// A component whose reference, left out, is a template the program brings.
class WithDefault : public Component {
    PLATFORM_COMPONENT(WithDefault)
public:
    Ref<Sample> canvas;
    template <class F>
    static void describeFields(F& f) {
        // The default has the same form a file would use, so each WithDefault that leaves canvas
        // out gets a Star instance of its own, and the product must contain Star.json.
        f.field("canvas", &WithDefault::canvas).byDefault("@Star");
    }
};

// A product folder written for the test.
struct TempProduct {
    std::filesystem::path dir;
    // The folders are made before the first write, because an ofstream does not create them: a
    // write into a missing folder would leave no file and raise no error here.
    explicit TempProduct(const std::filesystem::path& base) : dir(base / "product") {
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "templates");
        std::filesystem::create_directories(dir / "resources/texts");
        // The first scene is named but not written; tests that want a Start scene hand its text to
        // the harness.
        write("product.json", R"({"name": "test", "firstScene": "Start"})");
        write("resources/texts/hello.txt", "salut");
        // The root has one child, Ray, so an instance shows a child count of 1. Its peer points at
        // the very component that holds it, which makes it easy to check that an id is resolved
        // within the same instance.
        write("templates/Star.json", R"({"objects": [{"id": "star", "name": "Star",
            "components": [{"type": "Sample", "count": 7, "peer": "#star/Sample"}]},
            {"name": "Ray", "parent": "#star"}]})");
        // The template exists and is valid, but its root has no Sample, so "@Bare" in a Sample
        // reference fails for its type and not for a missing file.
        write("templates/Bare.json", R"({"objects": [{"id": "bare", "components": [{"type": "Other"}]}]})");
    }
    // The path is relative to the product folder, its parent folder must exist, and an existing
    // file is overwritten. The temporary stream closes at the end of the statement, so the text
    // can be read as soon as the call returns.
    void write(const std::string& rel, const std::string& text) const {
        std::ofstream(dir / rel) << text;
    }
};

}  // namespace

// Gives the names a scene may use for Mood; the error for an unknown name lists them in this
// order. It stands outside the unnamed namespace because a specialization must be declared in a
// namespace that encloses the template's own.
template <>
struct platform::EnumNames<Mood> {
    static constexpr std::pair<std::string_view, Mood> values[] = {{"CALM", Mood::CALM}, {"BUSY", Mood::BUSY}};
};

// The order of the members matters: product takes its path from h.dataDir(), so h must be built
// first. GoogleTest makes a new fixture for each test, so the types are registered and the product
// is loaded again every time.
struct SceneFiles : ::testing::Test {
    platform::testing::Harness h;
    TempProduct product{h.dataDir()};
    SceneFiles() {
        TypeRegistry::instance().add<Sample>();
        TypeRegistry::instance().add<Other>();
        TypeRegistry::instance().add<WithDefault>();
        TypeRegistry::instance().add<Reader>();
        // Needs the product.json that TempProduct has already written. The names of templates and
        // texts in a scene are looked up through this product.
        h.engine().scenes().setProduct(Product::load(product.dir));
    }

    // Parses the text under the name scenes/Bad.json, hence that prefix in the expected messages.
    // Only SceneError is turned into a text; another exception type would escape and fail the
    // test. A text that parses gives "no error", which contains none of the expected fragments.
    std::string errorOf(const std::string& json) {
        try {
            parseSceneText(json, "scenes/Bad.json", h.engine().scenes().product().get());
        } catch (const SceneError& e) {
            return e.what();
        }
        return "no error";
    }
};

// Alpha stands first in the file but refers to Beta, which comes later and is its child. Such a
// reference can only be resolved once the later object exists, and Alpha's creation callback has
// to wait for that.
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
    // ASSERT ends the test here, since going on would dereference a null pointer.
    ASSERT_NE(alpha, nullptr);
    auto* s = alpha->getComponent<Sample>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->countAtCreate, 3);  // fields are set before creation callbacks
    EXPECT_TRUE(s->peerAtCreate);    // and so are references to objects later in the file
    // 1.5 has an exact float form, so plain equality will do.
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
    // Only Ray is counted, not the root itself.
    EXPECT_EQ(star1.transform().childCount(), 1);
    auto* starSample = star1.getComponent<Sample>();
    EXPECT_EQ(starSample->countAtCreate, 7);
    // Both instances exist by now and carry the same ids, so an equal address shows that "#star"
    // was not taken from the other tree.
    EXPECT_EQ(starSample->peer.get(), starSample);
}

// "@Name" in a component reference builds that template with the file; a default of that form
// applies only where the file leaves the field out, and null takes it away.
TEST_F(SceneFiles, AComponentReferenceToATemplateBuildsOneInstanceWithTheFile) {
    // Fills a component reference in four ways: a template named in the file, the default, null,
    // and an id of the same file.
    h.loadSceneText("Start", R"({"objects": [
        {"id": "named", "name": "Named", "components": [{"type": "Sample", "peer": "@Star"}]},
        {"id": "left", "name": "Left", "components": [{"type": "WithDefault"}]},
        {"id": "none", "name": "None", "components": [{"type": "WithDefault", "canvas": null}]},
        {"id": "own", "name": "Own", "components": [{"type": "WithDefault", "canvas": "#named/Sample"}]}]})");
    std::vector<Sample*> stars;
    // Goes through all objects of the engine, since an instance built for a reference has no id in
    // this file. The root keeps its name from the template, and its child Ray is passed over by
    // name.
    for (SceneObject* o : h.engine().objects())
        if (o->name() == "Star") stars.push_back(o->getComponent<Sample>());
    ASSERT_EQ(stars.size(), 2u);  // one for "@Star", one for the default; none for null or "#named"
    auto* named = findObjectByName("Named")->getComponent<Sample>();
    auto* left = findObjectByName("Left")->getComponent<WithDefault>();
    ASSERT_TRUE(named->peer);
    ASSERT_TRUE(left->canvas);
    // Both references name the same template, yet each must have its own instance.
    EXPECT_NE(named->peer.get(), left->canvas.get());
    for (Sample* star : {named->peer.get(), left->canvas.get()}) {
        EXPECT_TRUE(std::find(stars.begin(), stars.end(), star) != stars.end());
        EXPECT_EQ(star->countAtCreate, 7);  // a whole instance, its own fields set
        EXPECT_EQ(star->sceneObject().transform().childCount(), 1);
    }
    EXPECT_FALSE(findObjectByName("None")->getComponent<WithDefault>()->canvas);
    EXPECT_EQ(findObjectByName("Own")->getComponent<WithDefault>()->canvas.get(), named);
}

// Each row holds a scene with a fault and a fragment of the message it must give. Fragments differ
// in length: some include the file and the object, others only the end of the sentence.
TEST_F(SceneFiles, EveryFaultNamesFileObjectAndField) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Paths count components and list entries from 0. Once the type is known its name joins the
    // path, as in components[0].Sample.count; an unknown type stops at components[0].type. Nested
    // entries add their own index, so a bad x in the first point reads points[0].x.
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
        // A field of an interface type says what the object has, not "component component".
        {R"({"objects": [{"id": "x", "components": [{"type": "Reader", "source": "#book"}]}, {"id": "book"}]})",
         "object \"book\" has no component of the field's type (it has no components)"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Sample", "peer": "#y/Sample"}]},
                          {"id": "y", "components": [{"type": "Other"}]}]})",
         "object \"y\" has no Sample component (it has: Other)"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Sample", "spawn": "@Missing"}]}]})",
         "no template \"Missing\""},
        {R"({"objects": [{"id": "x", "components": [{"type": "Sample", "peer": "@Bare"}]}]})",
         "field 'components[0].Sample.peer': the root object of the template \"@Bare\" has no Sample component (it "
         "has: Other)"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Sample", "note": "texts/absent"}]}]})",
         "no text resource \"texts/absent\""},
        {R"({"objects": [{"id": "x", "components": [{"type": "Sample", "points": [{"x": 1.5}]}]}]})",
         "field 'components[0].Sample.points[0].x': expected a whole number"},
        {R"({"objects": [{"id": "x", "parent": "#y"}, {"id": "y", "parent": "#x"}]})", "the parents form a cycle"},
        {R"({"objects": [{"id": "x"}, {"id": "x"}]})", "id \"x\" is used twice"},
        {R"({"objects": [{"id": "x", "positon": [0, 0]}]})", "field 'positon': unknown member of an object"},
        {R"({"objects": [ )", "scenes/Bad.json: field 'objects[0]': not valid JSON"},
    };
    // find gives npos when the fragment is missing. The message after << is evaluated only if the
    // check fails, so the second parse happens only then.
    for (const Case& c : cases) EXPECT_NE(errorOf(c.json).find(c.expected), std::string::npos) << errorOf(c.json);
}

TEST_F(SceneFiles, AsynchronousLoadActivatesAtTheSceneSwitch) {
    // Written after the fixture loaded the product, so the scene has to be found when it is asked
    // for and not from a list made at load.
    product.write("scenes/Next.json", R"({"objects": [{"name": "N", "components": [{"type": "Other"}]}]})");
    auto op = h.engine().scenes().loadSceneAsync("Next");
    // The engine has not stepped since the request, so the load must still be open.
    EXPECT_FALSE(op->isDone());
    // The limit of 1000 makes a load that never finishes fail the test instead of hanging it.
    ASSERT_TRUE(h.stepUntil([&] { return op->isDone(); }, 1000));
    EXPECT_EQ(h.engine().scenes().activeSceneName(), "Next");
    EXPECT_NE(findObjectByName("N"), nullptr);
}

TEST_F(SceneFiles, ABrokenSceneStopsTheRunWithAnError) {
    // A JSON true is not taken as 1 for a whole-number field, so this scene cannot be built.
    product.write("scenes/Broken.json", R"({"objects": [{"id": "o", "components": [{"type": "Sample", "count": true}]}]})");
    h.engine().scenes().loadScene("Broken");
    // loadScene only has to accept the request; the outcome is looked at after one step, when the
    // engine must have stopped and kept the message.
    h.step();
    EXPECT_TRUE(h.engine().stopped());
    EXPECT_EQ(h.engine().exitCode(), 2);
    // Checked with ASSERT because the next check dereferences it.
    ASSERT_TRUE(h.engine().failure());
    EXPECT_NE(h.engine().failure()->find("scenes/Broken.json: object 'o': field 'components[0].Sample.count'"),
              std::string::npos);
}

// Refused are a step up to the parent folder, a leading slash and an empty part between two
// slashes. A resource with such a path comes back as null, while a scene name of that kind ends in
// an engine failure.
TEST_F(SceneFiles, UnsafeNamesAreRefused) {
    EXPECT_FALSE(isSafeRelativePath("../secret"));
    EXPECT_FALSE(isSafeRelativePath("/etc/passwd"));
    EXPECT_FALSE(isSafeRelativePath("a//b"));
    EXPECT_TRUE(isSafeRelativePath("texts/hello"));
    EXPECT_EQ(Resources::get().loadText("../product.json"), nullptr);
    // Seen from the scenes folder, this name with .json added leads to the product.json that
    // TempProduct wrote, so the file does exist and the run must still fail.
    h.engine().scenes().loadScene("../product");
    h.step();
    EXPECT_TRUE(h.engine().failure());
}

TEST_F(SceneFiles, HostileFilesAreRefusedNamingTheFileAndWhereTheyWentWrong) {
    // 50,000 levels in 100 KB, made here.
    const std::string deep = R"({"objects": [{"id": "x", "components": [{"type": "Sample", "where": )" +
                             std::string(50'000, '[') + std::string(50'000, ']') + "}]}]}";
    // json is a std::string here because the deep text is put together at run time.
    struct Case {
        std::string json;
        const char* expected;
    };
    // A fault in the JSON itself shows before the component type is applied, so the path reads
    // components[0].speed; a valid number that does not fit the field reads
    // components[0].Sample.speed. 1e400 exceeds even a double and gives the first form. 1e300 fits
    // a double but not a float, whose largest value is about 3.4e38, and gives the second, as
    // 3.5e38 does. The object with neither id nor name goes by its index, '#1'.
    const Case cases[] = {
        {deep, "scenes/Bad.json: object 'x': field 'components[0].where"},
        {deep, "nesting deeper than 512 levels"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Sample", "speed": 1e400}]}]})",
         "scenes/Bad.json: object 'x': field 'components[0].speed': not valid JSON"},
        {R"({"objects": [{"name": "n"}, {"components": [{"type": "Sample", "speed": -1e999}]}]})",
         "scenes/Bad.json: object '#1': field 'components[0].speed'"},
        // Beyond a float's range, though a double holds it.
        {R"({"objects": [{"id": "x", "components": [{"type": "Sample", "speed": 1e300}]}]})",
         "scenes/Bad.json: object 'x': field 'components[0].Sample.speed': number out of range"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Sample", "where": [0, 3.5e38]}]}]})",
         "field 'components[0].Sample.where': number out of range"},
    };
    // Cut to 300 characters, so that a failing row cannot flood the output with a very long
    // message.
    for (const Case& c : cases) EXPECT_NE(errorOf(c.json).find(c.expected), std::string::npos) << errorOf(c.json).substr(0, 300);
}

TEST_F(SceneFiles, AFileThatCannotBeReadSaysWhy) {
    // A folder with a scene's name exists, so it must not be reported as a missing scene.
    std::filesystem::create_directories(product.dir / "scenes/Folder.json");
    // The link points at its own name, so following it never reaches a file and the system gives
    // up with an error.
    std::filesystem::create_symlink("Loop.json", product.dir / "scenes/Loop.json");
    std::filesystem::create_symlink("Loop.json", product.dir / "templates/Loop.json");
    const auto* p = h.engine().scenes().product().get();
    // Does the work of errorOf for a scene file found by name, since the faults here lie in
    // reading the file and not in its text.
    auto errorOfScene = [&](const std::string& name) -> std::string {
        try {
            parseSceneFile(name, *p);
        } catch (const SceneError& e) {
            return e.what();
        }
        return "no error";
    };
    // The words after "cannot be read:" are the system's own error texts, so these two checks
    // depend on the platform's wording.
    EXPECT_EQ(errorOfScene("Folder"), "scenes/Folder.json: cannot be read: Is a directory");
    EXPECT_EQ(errorOfScene("Loop"), "scenes/Loop.json: cannot be read: Too many levels of symbolic links");
    EXPECT_NE(errorOfScene("Absent").find("scenes/Absent.json: no such scene"), std::string::npos);
    // The error names the template's file and not the scene that asked for it.
    EXPECT_NE(errorOf(R"({"objects": [{"id": "x", "components": [{"type": "Sample", "spawn": "@Loop"}]}]})")
                  .find("templates/Loop.json: cannot be read: Too many levels of symbolic links"),
              std::string::npos);
}

// The scene names A, A names B and B names A again. The message points at the field in B.json that
// closes the loop and lists the chain from the first template to the repeated one. Parsing alone
// finds this; nothing is instantiated.
TEST_F(SceneFiles, ATemplateThatWouldInstantiateItselfIsRefusedNamingTheChain) {
    product.write("templates/A.json", R"({"objects": [{"id": "a", "components": [{"type": "Sample", "spawn": "@B"}]}]})");
    product.write("templates/B.json", R"({"objects": [{"id": "b", "components": [{"type": "Sample", "spawn": "@A"}]}]})");
    product.write("templates/Self.json", R"({"objects": [{"id": "s", "components": [{"type": "Sample", "spawn": "@Self"}]}]})");
    EXPECT_NE(errorOf(R"({"objects": [{"id": "x", "components": [{"type": "Sample", "spawn": "@A"}]}]})")
                  .find("templates/B.json: object 'b': field 'components[0].Sample.spawn': the template \"@A\" would "
                        "instantiate itself: @A -> @B -> @A"),
              std::string::npos);
    // The shortest loop: one template that names itself.
    EXPECT_NE(errorOf(R"({"objects": [{"id": "x", "components": [{"type": "Sample", "spawn": "@Self"}]}]})")
                  .find("@Self -> @Self"),
              std::string::npos);
    // Naming one template twice, side by side, is no cycle.
    EXPECT_EQ(errorOf(R"({"objects": [{"id": "x", "components": [{"type": "Sample", "spawn": "@Star"}]},
                                      {"id": "y", "components": [{"type": "Sample", "spawn": "@Star"}]}]})"),
              "no error");
}

TEST_F(SceneFiles, ATemplateNeedsExactlyOneRootObject) {
    // Each object is the other's child, so the file has two objects and no root.
    product.write("templates/Rootless.json", R"({"objects": [{"id": "p", "parent": "#q"}, {"id": "q", "parent": "#p"}]})");
    product.write("templates/Empty.json", R"({"objects": []})");
    product.write("templates/Twins.json", R"({"objects": [{"id": "p"}, {"id": "q"}]})");
    // Empty has no root object and Twins has two; both must give the same message.
    for (const char* name : {"Empty", "Twins"})
        EXPECT_NE(errorOf(std::string(R"({"objects": [{"id": "x", "components": [{"type": "Sample", "spawn": "@)") +
                          name + R"("}]}]})")
                      .find("a template needs exactly one root object"),
                  std::string::npos)
            << name;
    // Only some error is asked for, because this file breaks two rules: its parents form a cycle
    // and it has no root.
    EXPECT_NE(errorOf(R"({"objects": [{"id": "x", "components": [{"type": "Sample", "spawn": "@Rootless"}]}]})"),
              "no error");
}

TEST(ContentLimits, AnImageDeclaringMorePixelsThanTheCapIsRefusedBeforeItIsDecoded) {
    platform::testing::Harness h;
    // Makes a PNG that consists of little more than its header with the given size. No pixel data
    // follows, so a message about the cap must come from the declared size alone.
    auto pngDeclaring = [](std::uint32_t width, std::uint32_t height) {
        // The length of 16 is given because the text contains zero bytes, at which a plain C
        // string would end.
        std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        // PNG stores numbers with the highest byte first. 20,000 is 0x4E20, so the shifts 24, 16,
        // 8 and 0 append 00, 00, 4E and 20.
        for (std::uint32_t v : {width, height})
            for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>((v >> shift) & 0xFF));
        return png + std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
    };
    const auto file = h.dataDir() / "huge.png";
    auto errorOfImage = [&](const std::string& bytes) -> std::string {
        std::ofstream(file, std::ios::binary) << bytes;
        try {
            Image::loadFile(file);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no error";
    };
    // Breaks both limits: 20,000 is more than 8192 a side, and 400,000,000 pixels are more than
    // 33,554,432.
    EXPECT_EQ(errorOfImage(pngDeclaring(20'000, 20'000)),
              file.string() + ": the image is 20000 x 20000 pixels, more than the cap of 8192 pixels a side and "
                              "33554432 pixels in all");
    // Each side is just within its limit, but 8192 x 8192 makes 67,108,864 pixels, twice the total
    // allowed, so here the second limit decides alone.
    EXPECT_NE(errorOfImage(pngDeclaring(8192, 8192)).find("more than the cap"), std::string::npos);
    // A real image within the caps still loads.
    Image(4, 3, Rgba{1, 2, 3, 255}).savePng(file);
    EXPECT_EQ(Image::loadFile(file).width(), 4);
}

TEST(ContentLimits, ADeepProductFileIsRefusedNamingIt) {
    platform::testing::Harness h;
    const auto dir = h.dataDir() / "deep";
    std::filesystem::create_directories(dir);
    // The brackets are balanced, so the text is valid JSON and only its depth can be at fault.
    std::ofstream(dir / "product.json") << R"({"name": "x", "firstScene": "S", "layers": )" +
                                               std::string(50'000, '[') + std::string(50'000, ']') + "}";
    try {
        Product::load(dir);
        // Reached only if load does not throw; without it the test would pass in silence.
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        // The whole message is compared. Its path stops after layers and seven zeros, although the
        // reader went far deeper before it gave up.
        EXPECT_EQ(std::string(e.what()),
                  (dir / "product.json").string() + " at /layers/0/0/0/0/0/0/0: nesting deeper than 512 levels");
    }
}
