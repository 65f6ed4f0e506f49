/*
 * Checks a product's content in one run: it reads the files, hands the components found to the
 * checks of their types, runs the product's own checks and then reworks the issues on standard
 * files. sceneFiles_ and reader_ hold the JSON that the entries of components_ point into, so both
 * must stay unchanged while checks run. The lookups a check can make through the checker
 * (componentsOfType, scene, objectOf) depend on readFiles having filled that state first.
 */
#include "platform/scene/ContentChecker.h"

#include <algorithm>

#include "platform/scene/TypeRegistry.h"

namespace platform {

// reader_ keeps a plain reference to the product, so product_ must be declared before it and
// outlive it. The parameter is already moved from when reader_ is set up.
ContentChecker::ContentChecker(std::shared_ptr<const Product> product)
    : product_(std::move(product)), reader_(*product_) {
    // The product's own scenes and templates and the standard ones it uses.
    scenes_ = product_->fileNames("scenes");
    templates_ = product_->fileNames("templates");
}

void ContentChecker::addProductCheck(ProductCheck check) { productChecks_.push_back(std::move(check)); }

bool ContentChecker::hasScene(const std::string& name) const {
    // The search needs scenes_ in ascending order, and scenes_ is kept just as fileNames returned
    // it.
    return std::binary_search(scenes_.begin(), scenes_.end(), name);
}

std::vector<CheckedComponent> ContentChecker::componentsOfType(const std::string& type) const {
    // The entries are copies, but their json pointers still lead into JSON held by this checker.
    std::vector<CheckedComponent> out;
    for (auto& c : components_)
        if (c.type == type) out.push_back(c);
    return out;
}

std::shared_ptr<const SceneDescription> ContentChecker::scene(const std::string& name) const {
    // Null both for an unknown name and for a scene that had to be given up.
    auto it = sceneFiles_.find(name);
    return it == sceneFiles_.end() ? nullptr : it->second.description;
}

std::vector<std::string> ContentChecker::ObjectInScene::componentTypes() const {
    std::vector<std::string> out;
    if (object)
        for (const ComponentDescription& d : object->components)
            if (d.type) out.push_back(d.type->name);
    return out;
}

ContentChecker::ObjectInScene ContentChecker::objectOf(const CheckedComponent& c) const {
    // Finds only objects of a scene file itself: "scenes/Home.json" gives Home, while a template
    // file or "scenes/Home.json#Star" fails the prefix or suffix test and gives an empty result.
    const std::string prefix = "scenes/", suffix = ".json";
    if (c.file.size() <= prefix.size() + suffix.size() || c.file.compare(0, prefix.size(), prefix) != 0 ||
        c.file.compare(c.file.size() - suffix.size(), suffix.size(), suffix) != 0)
        return {};
    auto description = scene(c.file.substr(prefix.size(), c.file.size() - prefix.size() - suffix.size()));
    if (!description) return {};
    // The object label is its id, else its name, else "#" and its index (as collectComponents makes it).
    for (std::size_t i = 0; i < description->objects.size(); ++i) {
        const ObjectDescription& o = description->objects[i];
        const std::string label = !o.id.empty() ? o.id : !o.name.empty() ? o.name : "#" + std::to_string(i);
        if (label == c.object) return {description, &o, static_cast<int>(i)};
    }
    return {};
}

ContentReport ContentChecker::run() {
    ContentReport report;
    // collectComponents appends, so a second run would otherwise list components twice.
    components_.clear();
    readFiles(report);
    runChecks(report);
    return withStandardLayersFolded(std::move(report));
}

void ContentChecker::readFiles(ContentReport& report) {
    // Templates come first so that the scenes are parsed against the cleaned copies.
    for (auto& name : templates_) reader_.cleanTemplate(name, report);
    for (auto& name : scenes_) {
        CleanReader::File& file = sceneFiles_[name];
        file.label = "scenes/" + name + ".json";
        if (!isSafeRelativePath(name)) {
            report.error(file.label, "", "", "not a plain scene name");
            continue;
        }
        if (!reader_.readJson(product_->sceneFile(name), file.label, file.root, report)) continue;
        // The returned pointer is not needed here, as success also sets file.description, which is
        // tested before the components are collected.
        reader_.readCleanly(file, report);
        // A scene's own templates are checked whether or not the scene names them.
        if (auto t = file.root.find("templates"); t != file.root.end() && t->is_object())
            for (auto it = t->begin(); it != t->end(); ++it) {
                // This is a copy, so members cut from it stay in the scene's JSON. Passing the
                // whole templates object lets these templates name one another.
                CleanReader::File own{file.label + "#" + it.key(), it.value(), nullptr};
                if (auto description = reader_.readCleanly(own, report, &*t)) {
                    std::size_t roots = 0;
                    for (auto& o : description->objects) roots += o.parent < 0;
                    if (roots != 1)
                        report.error(own.label, "", "", "a template needs exactly one root object");
                }
            }
    }
    // Collected only after all reading has ended: the entries point into the JSON, and a later cut
    // or a replaced template would leave them dangling.
    for (auto& [name, file] : sceneFiles_)
        if (file.description) reader_.collectComponents(file.label, file.root, components_);
    for (auto& [name, json] : reader_.templates())
        if (json != CleanReader::emptyTemplate())
            reader_.collectComponents("templates/" + name + ".json", json, components_);
}

void ContentChecker::runChecks(ContentReport& report) {
    // A check that fails (out of memory on a hostile file, say) is a fault of the content it was
    // looking at; the other checks still run.
    const TypeRegistry& registry = TypeRegistry::instance();
    for (auto& c : components_) {
        const ComponentType* type = registry.find(c.type);
        // A type the registry does not know has no checks to run.
        if (!type) continue;
        for (auto& check : type->contentChecks) {
            try {
                check(c, report, *this);
            } catch (const std::exception& e) {
                report.error(c.file, c.object, c.field, std::string("cannot be checked: ") + e.what());
            }
        }
    }
    for (auto& check : productChecks_) {
        try {
            check(*this, report);
        } catch (const std::exception& e) {
            report.error(product_->dir().string() + "/product.json", "", "", std::string("cannot be checked: ") + e.what());
        }
    }
}

bool ContentChecker::isStandardFile(const std::string& label) const {
    // "scenes/Home.json#Star" is first cut to "scenes/Home.json"; dropping the 7 characters of the
    // folder and the 5 of ".json" leaves "Home". The product is then asked about the path it gives
    // for that name.
    const std::string file = label.substr(0, label.find('#'));
    for (const char* folder : {"scenes/", "templates/"}) {
        const std::string prefix = folder;
        if (file.rfind(prefix, 0) != 0 || file.size() <= prefix.size() + 5) continue;
        const std::string name = file.substr(prefix.size(), file.size() - prefix.size() - 5);
        return product_->isStandard(prefix == "scenes/" ? product_->sceneFile(name) : product_->templateFile(name));
    }
    return false;
}

// The standard screens name sorting layers the product may not declare: that is one fault of
// product.json, not one per object of files the author never wrote. Other faults of a standard
// screen say where it lies.
ContentReport ContentChecker::withStandardLayersFolded(ContentReport report) const {
    const std::string marker = "unknown sorting layer \"";
    std::vector<std::string> layers, files;
    ContentReport out;
    for (auto& issue : report.issues()) {
        if (issue.message.rfind(marker, 0) == 0 && isStandardFile(issue.file)) {
            // A message that starts with: unknown sorting layer "fx" yields fx, as the marker ends
            // in the opening quote and the next quote closes the name. Each layer and each file is
            // kept once, in the order first met.
            std::string layer = issue.message.substr(marker.size());
            layer = layer.substr(0, layer.find('"'));
            if (std::find(layers.begin(), layers.end(), layer) == layers.end()) layers.push_back(layer);
            if (std::find(files.begin(), files.end(), issue.file) == files.end()) files.push_back(issue.file);
            continue;
        }
        if (isStandardFile(issue.file)) {
            // The author has no such file: say where it is and how to replace it.
            ContentIssue told = issue;
            told.message += " (in the standard screen " + product_->standardDirs().front().string() + "/" +
                            issue.file.substr(0, issue.file.find('#')) + "; a file of the product's own of that name "
                            "replaces it)";
            out.add(std::move(told));
            continue;
        }
        out.add(issue);
    }
    // The summary is added only when a layer was folded, and it comes after the other issues.
    if (layers.empty()) return out;
    auto join = [](const std::vector<std::string>& names) {
        std::string text;
        for (auto& n : names) text += (text.empty() ? "\"" : ", \"") + n + "\"";
        return text;
    };
    std::string used;
    for (auto& f : files) used += (used.empty() ? "" : ", ") + f;
    out.error("product.json", "", "sortingLayers",
              "the standard screens the product uses (" + used + ") draw on the sorting layers " + join(layers) +
                  ", which are not declared; add them to sortingLayers (\"background\" near the start, "
                  "\"foreground9\" last: docs/writing-a-product.md shows the list)");
    return out;
}

}  // namespace platform
