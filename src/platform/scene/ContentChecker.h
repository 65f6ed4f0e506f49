#pragma once
// The content checker: reads every scene and template of a product without running it and
// reports every fault it finds, not only the first, each naming file, object and field.
//
// The scene reader stops at a file's first fault; the checker records it, takes the faulty member
// out of its copy of the file and reads the file again, until the file reads cleanly. Checks
// that need more than one file (scene names the product binds to, names only the running system
// knows) are added by the subsystems:
//
//   checker.addComponentCheck("SceneSound", [](const CheckedComponent& c, ContentReport& r) { ... });
//   checker.addProductCheck([](ContentChecker& checker, ContentReport& r) { ... });
//
// Not thread-safe; it runs on one thread and needs no engine.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/resources/Product.h"
#include "platform/scene/SceneDescription.h"

namespace platform {

struct ContentIssue {
    enum class Level { Warning, Error };
    Level level = Level::Error;
    std::string file, object, field, message;
    // "file: object 'o': field 'f': message", the form scene errors take when a run stops
    // ("product.json: member 'm': message" for the product's settings).
    std::string text() const;
    // The line `magazine --check` prints, in the form of a compiler's diagnostics so that editors
    // can jump to the file: "file: error: object 'o': field 'f': message".
    std::string line() const;
};

class ContentReport {
public:
    void error(std::string file, std::string object, std::string field, std::string message);
    void warning(std::string file, std::string object, std::string field, std::string message);
    // Adds an issue unless the same one is already there.
    void add(ContentIssue issue);
    const std::vector<ContentIssue>& issues() const { return issues_; }
    std::size_t errors() const;
    std::size_t warnings() const;

private:
    std::vector<ContentIssue> issues_;
    std::set<std::string> seen_;
};

// One component of a file that read cleanly, as authored.
struct CheckedComponent {
    std::string file;
    std::string object;
    std::string field;  // "components[2].SceneSound": field names of checks go after it
    std::string type;
    const Json* json = nullptr;

    // The authored member `name`, or null when the file leaves it out or writes null.
    const Json* member(const char* name) const;
    // The member as a number, a boolean: `fallback` when it is left out or of another kind.
    double number(const char* name, double fallback) const;
    bool flag(const char* name, bool fallback) const;
};

class ContentChecker {
public:
    using ComponentCheck = std::function<void(const CheckedComponent&, ContentReport&)>;
    using ProductCheck = std::function<void(ContentChecker&, ContentReport&)>;

    explicit ContentChecker(std::shared_ptr<const Product> product);

    // Runs `check` on every authored component of this exact type.
    void addComponentCheck(std::string type, ComponentCheck check);
    // Runs `check` once, after every file has been read.
    void addProductCheck(ProductCheck check);

    // Reads and checks everything; the report holds every fault found.
    ContentReport run();

    const Product& product() const { return *product_; }
    // The scene names of the product's scenes/ folder and of the standard screens it falls back
    // on, sorted.
    const std::vector<std::string>& sceneNames() const { return scenes_; }
    bool hasScene(const std::string& name) const;
    // The components of this type in every scene that read cleanly (after run() has read them).
    std::vector<CheckedComponent> componentsOfType(const std::string& type) const;
    // The cleaned description of a scene, or none when it could not be read at all.
    std::shared_ptr<const SceneDescription> scene(const std::string& name) const;
    // The object of a scene file that holds the component (its description, with the file's
    // objects around it), or none for a template or a scene that could not be read.
    struct ObjectInScene {
        std::shared_ptr<const SceneDescription> scene;
        const ObjectDescription* object = nullptr;
        int index = -1;
        // The exact type names of the object's components.
        std::vector<std::string> componentTypes() const;
    };
    ObjectInScene objectOf(const CheckedComponent& c) const;
    // Whether a file label names one of the standard screens rather than the product's own file.
    bool isStandardFile(const std::string& label) const;

private:
    struct File {
        std::string label;
        Json root;
        std::shared_ptr<const SceneDescription> description;
    };
    // `siblings`: the templates the file's scene holds, when the file is one of them.
    std::shared_ptr<const SceneDescription> readCleanly(File& file, ContentReport& report,
                                                        const Json* siblings = nullptr);
    void cleanTemplate(const std::string& name, ContentReport& report);
    // Whether a fault says a template named in a field lacks its component because that
    // template's own faults emptied it (they are reported with its file).
    bool namesFaultyTemplate(const std::string& message) const;
    bool readJson(const std::filesystem::path& path, const std::string& label, Json& out,
                  ContentReport& report);
    void collectComponents(const std::string& fileLabel, const Json& fileRoot);
    ContentReport withStandardLayersFolded(ContentReport report) const;

    std::shared_ptr<const Product> product_;
    std::vector<std::string> scenes_;
    std::vector<std::string> templates_;
    std::map<std::string, std::vector<ComponentCheck>> componentChecks_;
    std::vector<ProductCheck> productChecks_;
    std::map<std::string, Json> cleanTemplates_;
    std::set<std::string> templatesInProgress_;
    std::map<std::string, File> sceneFiles_;
    std::vector<CheckedComponent> components_;
    // Per file label: per object label, the original indices of the components taken out.
    std::map<std::string, std::map<std::string, std::vector<int>>> removed_;
};

// The nearest of `candidates` to `name` by edit distance, or empty when none is near enough
// to be a likely typing mistake.
std::string nearestName(const std::string& name, const std::vector<std::string>& candidates);

// A scene error's message with a hint added where one helps: the nearest known field name for an
// unknown field or member.
std::string explainSceneError(const SceneError& error);

}  // namespace platform
