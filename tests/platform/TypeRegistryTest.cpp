// The engine layer's own component classes are registered under their class names, can be made,
// and load from a scene file with every one of their fields given; fields whose values can be
// written back read back what the file said. Content checks are found through the registry.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/core/SceneObject.h"
#include "platform/reflection/SceneError.h"
#include "platform/scene/SceneParser.h"
#include "platform/scene/TypeRegistry.h"
#include "support/Harness.h"
#include "support/RegistryChecks.h"
#include "platform/scene/ContentChecker.h"
#include "support/ScratchFolder.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A type with a rule beyond its fields, declared beside them.
class PacedProbe : public Component {
    PLATFORM_COMPONENT(PacedProbe)
public:
    float speed = 1;
    template <class F>
    static void describeFields(F& f) {
        f.field("speed", &PacedProbe::speed);
    }
    static void checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
        if (c.number("speed", 1) == 0)
            report.error(c.file, c.object, c.field + ".speed", "0: it never arrives (" + checker.product().name() + ")");
    }
};

// A type no registry holds.
class UnlistedProbe : public Component {
    PLATFORM_COMPONENT(UnlistedProbe)
};

}  // namespace

TEST(TypeRegistry, EveryComponentClassOfTheEngineLayerIsRegisteredUnderItsName) {
    platform::testing::Harness h;
    platform::testing::expectEveryDeclaredComponentRegistered("src/platform", 15);
}

TEST(TypeRegistry, EveryTypeLoadsWithAllItsFieldsAndWrittenFieldsReadBack) {
    platform::testing::expectEveryTypeLoadsWithAllItsFields();
}

TEST(TypeRegistry, ContentChecksAreFoundThroughTheRegistryByTypeOwnCheckFirst) {
    platform::testing::ScratchFolder folder;
    fs::create_directories(folder.path() / "scenes");
    std::ofstream(folder.path() / "product.json") << R"({"name": "probe", "firstScene": "Run"})";
    // The faulty probe is the object's second component, and a third type is unchecked.
    std::ofstream(folder.path() / "scenes/Run.json") << R"({"objects": [
      {"id": "stuck", "components": [{"type": "Camera"}, {"type": "PacedProbe", "speed": 0}]},
      {"id": "moving", "components": [{"type": "PacedProbe", "speed": 2}]}]})";
    platform::testing::Harness h;
    TypeRegistry& registry = TypeRegistry::instance();
    registry.add<PacedProbe>();
    EXPECT_EQ(registry.find("PacedProbe")->contentChecks.size(), 1u);
    registry.addContentCheck<PacedProbe>([](const CheckedComponent& c, ContentReport& report, const ContentChecker&) {
        report.warning(c.file, c.object, c.field, "seen by the added check");
    });

    ContentChecker checker(Product::load(folder.path()));
    const ContentReport report = checker.run();
    std::vector<std::string> lines;
    for (auto& issue : report.issues())
        if (issue.file == "scenes/Run.json") lines.push_back(issue.line());
    const std::vector<std::string> expected = {
        "scenes/Run.json: error: object 'stuck': field 'components[1].PacedProbe.speed': 0: it never arrives (probe)",
        "scenes/Run.json: warning: object 'stuck': field 'components[1].PacedProbe': seen by the added check",
        "scenes/Run.json: warning: object 'moving': field 'components[0].PacedProbe': seen by the added check",
    };
    EXPECT_EQ(lines, expected);
}

TEST(TypeRegistry, AContentCheckForATypeThatIsNotRegisteredIsRefused) {
    platform::testing::Harness h;
    TypeRegistry& registry = TypeRegistry::instance();
    try {
        registry.addContentCheck<UnlistedProbe>([](const CheckedComponent&, ContentReport&, const ContentChecker&) {});
        FAIL() << "a check bound to no registered type was taken";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("UnlistedProbe"), std::string::npos) << e.what();
    }
    EXPECT_EQ(registry.find("UnlistedProbe"), nullptr);
}
