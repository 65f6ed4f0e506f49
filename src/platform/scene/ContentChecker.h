#pragma once
// The content checker: reads every scene and template of a product without running it and
// reports every fault it finds, not only the first, each naming file, object and field.
//
// The files are read as the clean reader reads them (CleanReader.h): each fault is recorded and
// the file read again without it, until it reads cleanly. Then each authored component meets the
// content checks its type has in the registry (its class's `checkContent`,
// platform/reflection/ContentCheck.h), and the checks of the product as a whole run:
//
//   checker.addProductCheck([](ContentChecker& checker, ContentReport& r) { ... });
//
// Not thread-safe; it runs on one thread and needs no engine.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/resources/Product.h"
#include "platform/scene/CheckedComponent.h"
#include "platform/scene/CleanReader.h"
#include "platform/scene/ContentHints.h"
#include "platform/scene/ContentReport.h"
#include "platform/scene/SceneDescription.h"

namespace platform {

class ContentChecker {
public:
    using ProductCheck = std::function<void(ContentChecker&, ContentReport&)>;

    explicit ContentChecker(std::shared_ptr<const Product> product);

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
    // Reads every template and scene, with the templates the scenes hold.
    void readFiles(ContentReport& report);
    // Runs the registry's checks on every component read, then the product checks.
    void runChecks(ContentReport& report);
    ContentReport withStandardLayersFolded(ContentReport report) const;

    std::shared_ptr<const Product> product_;
    CleanReader reader_;
    std::vector<std::string> scenes_;
    std::vector<std::string> templates_;
    std::vector<ProductCheck> productChecks_;
    std::map<std::string, CleanReader::File> sceneFiles_;
    std::vector<CheckedComponent> components_;
};

}  // namespace platform
