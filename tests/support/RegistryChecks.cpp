/*
 * Checks the type registry from both sides: against the declarations found in the source text, and
 * against the scene parser. The first check scans files for the declaring macro, looks each name
 * up and then makes each registered type. The second gathers candidate values for every field,
 * lets the parser choose one that loads, and then loads all types together in a harness engine to
 * compare what the fields read back. Problems with single names or fields are mostly reported with
 * EXPECT, so one run can list several.
 */
#include "support/RegistryChecks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/reflection/SceneError.h"
#include "platform/scene/SceneParser.h"
#include "platform/scene/TypeRegistry.h"
#include "support/Harness.h"

namespace platform::testing {

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Class templates: each instantiation names itself, none is for scene files by that name.
const std::set<std::string> kNotForSceneFiles = {"GridRepGenereic"};

// What the product's own files give each (type, field): values an author really wrote.
using AuthoredValues = std::map<std::pair<std::string, std::string>, std::vector<Json>>;

// Walks the whole tree, so components nested at any depth are found. For example, {"type": "A",
// "x": 1} files the value 1 under (A, x). An object without a string "type" records nothing
// itself, but its children are still visited.
void collectAuthored(const Json& j, AuthoredValues& out) {
    if (j.is_object()) {
        if (auto t = j.find("type"); t != j.end() && t->is_string())
            for (auto it = j.begin(); it != j.end(); ++it)
                if (it.key() != "type") out[{t->get<std::string>(), it.key()}].push_back(it.value());
        for (auto& v : j) collectAuthored(v, out);
    } else if (j.is_array()) {
        for (auto& v : j) collectAuthored(v, out);
    }
}

// Gives each component an inactive object of its own, named after the type so that it can be found
// again. The extra object with id "other" is there for the "#other" reference among the candidate
// values.
Json sceneWith(const std::vector<std::pair<std::string, Json>>& components) {
    Json objects = Json::array({Json{{"id", "other"}, {"name", "Other"}}});
    for (auto& [name, component] : components)
        objects.push_back(Json{{"id", "it_" + name},
                               {"name", "It_" + name},
                               {"active", false},
                               {"components", Json::array({component})}});
    return Json{{"objects", objects}};
}

}  // namespace

// Reads declarations as text, so a class that was declared but never reached the registry still
// shows up.
void expectEveryDeclaredComponentRegistered(const std::filesystem::path& sourceFolder, std::size_t minimumDeclared) {

    const auto& registry = TypeRegistry::instance();
    std::set<std::string> declared;
    for (auto& entry : fs::recursive_directory_iterator(platform::testing::Harness::sourceDir() / sourceFolder)) {
        if (!entry.is_regular_file() ||
            (entry.path().extension() != ".h" && entry.path().extension() != ".cpp"))
            continue;
        // A declaration is an indented line of its own: "    PLATFORM_COMPONENT(Name)".
        std::istringstream lines(readText(entry.path()));
        const std::string macro = "PLATFORM_COMPONENT(";
        for (std::string line; std::getline(lines, line);) {
            const auto at = line.find_first_not_of(' ');
            // Skips unindented lines, blank ones and those that begin with something else, such as
            // a comment. The npos test must come before compare, which throws for a position past
            // the end.
            if (at == 0 || at == std::string::npos || line.compare(at, macro.size(), macro) != 0) continue;
            const auto close = line.find(')', at);
            // Only spaces may follow the bracket, so a line with a trailing semicolon does not
            // count as a declaration.
            if (close == std::string::npos || line.find_first_not_of(' ', close + 1) != std::string::npos)
                continue;
            // For "    PLATFORM_COMPONENT(Abc)" at is 4, the macro text is 19 long and close is
            // 26, so 3 characters are taken from position 23.
            declared.insert(line.substr(at + macro.size(), close - at - macro.size()));
        }
    }
    // Keeps a wrong folder or an empty scan from passing unnoticed. The comparison is strict: a
    // minimum of 10 needs 11 names.
    ASSERT_GT(declared.size(), minimumDeclared);
    for (const std::string& name : declared) {
        if (kNotForSceneFiles.count(name)) continue;
        EXPECT_NE(registry.find(name), nullptr) << name << " is declared but not registered";
    }
    for (const std::string& name : registry.names()) {
        const ComponentType* type = registry.find(name);
        ASSERT_NE(type, nullptr);
        auto made = type->create();
        ASSERT_NE(made, nullptr) << name;
        // The made object and the prototype must both give the registered name, which catches a
        // type entered under another's name.
        EXPECT_EQ(made->typeName(), name);
        EXPECT_EQ(type->prototype().typeName(), name);
    }
}

// Works in two passes: each field is first tried alone until the parser accepts a value, then the
// accepted values of all types are loaded as one scene and compared.
void expectEveryTypeLoadsWithAllItsFields() {

    Harness h({.product = "content/demo"});
    const Product* product = h.engine().scenes().product().get();
    AuthoredValues authored;
    for (const char* folder : {"scenes", "templates"})
        for (auto& f : fs::directory_iterator(product->dir() / folder))
            if (f.path().extension() == ".json") collectAuthored(Json::parse(readText(f.path())), authored);

    const auto& registry = TypeRegistry::instance();
    std::vector<std::pair<std::string, Json>> components;
    // (type, field) -> the value that the field must read back.
    std::map<std::pair<std::string, std::string>, Json> expected;
    for (const std::string& name : registry.names()) {
        SCOPED_TRACE(name);
        const ComponentType& type = *registry.find(name);
        Json component{{"type", name}};
        for (auto& field : type.fields.entries) {
            std::vector<Json> candidates;
            // The sample goes first because the loop below stops at the first value that loads,
            // and a sample is what can be compared later.
            if (field.sample) candidates.push_back(field.sample());
            // A field that no file mentions gets an empty list here and so adds no candidates.
            for (auto& v : authored[{name, field.name}]) candidates.push_back(v);
            // Shapes the asset and render codecs take: a reference, none, a rectangle or colour, a
            // sorting layer of the product.
            for (Json v : {Json("#other"), Json(nullptr), Json::object(), Json::array(),
                           Json::array({0.25, 0.5, 0.5, 0.25}), Json("layer2")})
                candidates.push_back(v);
            bool found = false;
            for (auto& value : candidates) {
                // Holds a single field besides the type, so a refusal can be put down to this
                // value.
                Json alone{{"type", name}, {field.name, value}};
                try {
                    parseSceneText(sceneWith({{name, alone}}).dump(), "scenes/Types.json", product);
                } catch (const SceneError&) {
                    // A SceneError just means that this value is refused and the next one is
                    // tried; any other exception leaves the function and fails the test.
                    continue;
                }
                component[field.name] = value;
                // An accepted sample is recorded for reading back. Where an authored value or a
                // general shape had to serve, the field is merely shown to load.
                if (field.read && field.sample && value == field.sample())
                    expected[{name, field.name}] = value;
                found = true;
                break;
            }
            EXPECT_TRUE(found) << "no value loads for field " << field.name;
        }
        components.emplace_back(name, component);
    }

    h.loadSceneText("Types", sceneWith(components).dump());
    for (auto& [name, component] : components) {
        SCOPED_TRACE(name);
        SceneObject* object = nullptr;
        for (SceneObject* o : h.engine().objects())
            if (o->name() == "It_" + name) object = o;
        ASSERT_NE(object, nullptr);
        const Component* made = object->getComponentByTypeName(name);
        ASSERT_NE(made, nullptr);
        for (auto& field : registry.find(name)->fields.entries) {
            auto want = expected.find({name, field.name});
            // Fields without a recorded sample have nothing to compare with.
            if (want == expected.end()) continue;
            EXPECT_EQ(field.read(*made), want->second) << field.name;
        }
    }
    EXPECT_GT(expected.size(), 40u);  // most fields are of types that write back
}

}  // namespace platform::testing
