#pragma once
// Reads and checks scene and template files. Thread-safe: the asynchronous scene load runs it
// on a worker thread. Every fault is a SceneError naming file, object and field.

#include <map>
#include <memory>
#include <string>

#include "platform/scene/SceneDescription.h"
#include "platform/scene/Template.h"

namespace platform {

class Product;

// The templates one read can name: the file's own, then the product's templates/ folder.
class TemplateLibrary {
public:
    explicit TemplateLibrary(const Product* product) : product_(product) {}
    void addInline(const std::string& name, const Json* definition, const std::string& file);
    Template get(const std::string& name, ParseContext& from);

private:
    struct Pending {
        const Json* definition;
        std::string file;
    };
    const Product* product_;
    std::map<std::string, Pending> inline_;
    std::map<std::string, std::shared_ptr<Template::Slot>> slots_;
    std::vector<std::unique_ptr<Json>> loaded_;
    // The templates being read, outermost first: one that is named again while it is read would
    // make itself without end once instantiated.
    std::vector<std::string> reading_;
};

// `fileLabel` names the file in messages (a path relative to the product folder).
std::shared_ptr<const SceneDescription> parseSceneText(const std::string& text, const std::string& fileLabel,
                                                       const Product* product);
std::shared_ptr<const SceneDescription> parseSceneFile(const std::string& sceneName, const Product& product);
std::shared_ptr<const SceneDescription> parseDescription(const Json& root, const std::string& fileLabel,
                                                         TemplateLibrary& templates, const Product* product);

}  // namespace platform
