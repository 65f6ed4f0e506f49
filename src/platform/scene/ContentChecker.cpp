#include "platform/scene/ContentChecker.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/json/JsonDocument.h"
#include "platform/scene/detail/ParticleSystemChecks.h"
#include "platform/reflection/SceneError.h"
#include "platform/scene/SceneParser.h"
#include "platform/scene/TypeRegistry.h"

namespace platform {

const Json* CheckedComponent::member(const char* name) const {
    auto it = json->find(name);
    return it == json->end() || it->is_null() ? nullptr : &*it;
}

double CheckedComponent::number(const char* name, double fallback) const {
    const Json* j = member(name);
    return j && j->is_number() ? j->get<double>() : fallback;
}

bool CheckedComponent::flag(const char* name, bool fallback) const {
    const Json* j = member(name);
    return j && j->is_boolean() ? j->get<bool>() : fallback;
}

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kObjectMembers = {"id",       "name",  "parent",     "active",    "position",
                                                 "rotation", "scale", "persistent", "components"};

// A template that stands in for one that cannot be read at all, so that the files naming it can
// still be checked.
const Json kEmptyTemplate = Json::parse(R"({"objects": [{"id": "root"}]})");

// The parts of a field path: "components[0].Type.list[2].x" -> components, [0], Type, list, [2], x.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char ch : path) {
        if (ch == '.' || ch == '[') {
            if (!part.empty()) parts.push_back(part);
            part = ch == '[' ? "[" : "";
        } else {
            part += ch;
            if (ch == ']') {
                parts.push_back(part);
                part.clear();
            }
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

bool isIndex(const std::string& part) { return part.size() > 2 && part.front() == '[' && part.back() == ']'; }
std::size_t indexOf(const std::string& part) { return std::stoul(part.substr(1, part.size() - 2)); }

std::string messageOf(const SceneError& e) {
    std::string full = e.what();
    std::string prefix = SceneError(e.file(), e.object(), e.field(), "").what();
    return full.size() >= prefix.size() ? full.substr(prefix.size()) : full;
}

// The object a scene error names, found the way the reader labels objects: by id, by name, or
// "#index".
Json* findObject(Json& objects, const std::string& label) {
    if (!objects.is_array()) return nullptr;
    for (auto& o : objects)
        if (o.is_object())
            if (auto id = o.find("id"); id != o.end() && id->is_string() && id->get<std::string>() == label)
                return &o;
    for (auto& o : objects)
        if (o.is_object() && o.find("id") == o.end())
            if (auto n = o.find("name"); n != o.end() && n->is_string() && n->get<std::string>() == label)
                return &o;
    if (label.size() > 1 && label[0] == '#') {
        std::size_t i = 0;
        try {
            i = std::stoul(label.substr(1));
        } catch (...) {
            return nullptr;
        }
        if (i < objects.size()) return &objects[i];
    }
    return nullptr;
}

std::size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t up = row[j];
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

}  // namespace

// --- the report ----------------------------------------------------------------------------------

std::string ContentIssue::text() const {
    std::string out = file;
    if (!object.empty()) out += ": object '" + object + "'";
    // product.json holds members; scene files hold objects with fields.
    if (!field.empty()) out += (file == "product.json" ? ": member '" : ": field '") + field + "'";
    return out + ": " + message;
}

std::string ContentIssue::line() const {
    std::string rest = text().substr(file.size());
    if (rest.rfind(": ", 0) == 0) rest.erase(0, 2);
    return (file.empty() ? std::string() : file + ": ") + (level == Level::Error ? "error: " : "warning: ") + rest;
}

void ContentReport::error(std::string file, std::string object, std::string field, std::string message) {
    add({ContentIssue::Level::Error, std::move(file), std::move(object), std::move(field),
         std::move(message)});
}

void ContentReport::warning(std::string file, std::string object, std::string field, std::string message) {
    add({ContentIssue::Level::Warning, std::move(file), std::move(object), std::move(field),
         std::move(message)});
}

void ContentReport::add(ContentIssue issue) {
    if (!seen_.insert(issue.text()).second) return;
    issues_.push_back(std::move(issue));
}

std::size_t ContentReport::errors() const {
    return static_cast<std::size_t>(std::count_if(
        issues_.begin(), issues_.end(), [](auto& i) { return i.level == ContentIssue::Level::Error; }));
}

std::size_t ContentReport::warnings() const { return issues_.size() - errors(); }

// --- hints ---------------------------------------------------------------------------------------

std::string nearestName(const std::string& name, const std::vector<std::string>& candidates) {
    std::string best;
    std::size_t bestDistance = std::max<std::size_t>(2, name.size() / 3) + 1;
    for (auto& c : candidates) {
        std::size_t d = editDistance(name, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

std::string explainSceneError(const SceneError& error) {
    std::string message = messageOf(error);
    auto parts = splitPath(error.field());
    if (parts.empty()) return message;
    std::vector<std::string> known;
    if (message == "unknown field" && parts.size() == 4 && parts[0] == "components" && isIndex(parts[1])) {
        if (const ComponentType* type = TypeRegistry::instance().find(parts[2]))
            for (auto& e : type->fields.entries) known.push_back(e.name);
        known.push_back("enabled");
    } else if (message == "unknown member of an object" && parts.size() == 1) {
        known = kObjectMembers;
    } else if (message.rfind("unknown component type", 0) == 0 && parts.size() == 3 && parts[2] == "type") {
        auto begin = message.find('"'), end = message.rfind('"');
        if (begin != std::string::npos && end > begin)
            known = TypeRegistry::instance().names(),
            parts.back() = message.substr(begin + 1, end - begin - 1);
    } else {
        return message;
    }
    std::string nearest = nearestName(parts.back(), known);
    return nearest.empty() ? message : message + " (did you mean \"" + nearest + "\"?)";
}

// --- the checker ---------------------------------------------------------------------------------

ContentChecker::ContentChecker(std::shared_ptr<const Product> product) : product_(std::move(product)) {
    // The product's own scenes and templates and the standard ones it uses.
    scenes_ = product_->fileNames("scenes");
    templates_ = product_->fileNames("templates");
    // The engine layer's own components that can be read and still cannot work.
    addParticleSystemChecks(*this);
}

void ContentChecker::addComponentCheck(std::string type, ComponentCheck check) {
    componentChecks_[std::move(type)].push_back(std::move(check));
}

void ContentChecker::addProductCheck(ProductCheck check) { productChecks_.push_back(std::move(check)); }

bool ContentChecker::hasScene(const std::string& name) const {
    return std::binary_search(scenes_.begin(), scenes_.end(), name);
}

std::vector<CheckedComponent> ContentChecker::componentsOfType(const std::string& type) const {
    std::vector<CheckedComponent> out;
    for (auto& c : components_)
        if (c.type == type) out.push_back(c);
    return out;
}

std::shared_ptr<const SceneDescription> ContentChecker::scene(const std::string& name) const {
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

bool ContentChecker::readJson(const fs::path& path, const std::string& label, Json& out,
                              ContentReport& report) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        report.error(label, "", "", fs::exists(path, ec) ? "not a regular file" : "no such file");
        return false;
    }
    std::optional<std::string> text;
    try {
        text = json::readDocumentFile(path, label);
    } catch (const json::DocumentError& e) {
        report.error(label, "", "", e.reason());
        return false;
    }
    if (!text) {
        report.error(label, "", "", "no such file");
        return false;
    }
    try {
        out = Json::parse(*text);
    } catch (const std::exception& e) {
        report.error(label, "", "", std::string("not valid JSON: ") + e.what());
        return false;
    }
    return true;
}

void ContentChecker::cleanTemplate(const std::string& name, ContentReport& report) {
    if (cleanTemplates_.count(name) || templatesInProgress_.count(name)) return;
    templatesInProgress_.insert(name);
    File file;
    file.label = "templates/" + name + ".json";
    if (readJson(product_->templateFile(name), file.label, file.root, report)) {
        auto description = readCleanly(file, report);
        std::size_t roots = 0;
        if (description)
            for (auto& o : description->objects) roots += o.parent < 0;
        if (description && roots != 1)
            report.error(file.label, "", "", "a template needs exactly one root object");
        cleanTemplates_[name] = description && roots == 1 ? file.root : kEmptyTemplate;
    } else {
        cleanTemplates_[name] = kEmptyTemplate;
    }
    templatesInProgress_.erase(name);
}

std::shared_ptr<const SceneDescription> ContentChecker::readCleanly(File& file, ContentReport& report,
                                                                    const Json* siblings) {
    auto& removed = removed_[file.label];
    std::set<std::string> seen;
    // Each round takes one member out, so the rounds are bounded by the file's size.
    for (;;) {
        TemplateLibrary templates(product_.get());
        for (auto& [name, json] : cleanTemplates_)
            templates.addInline(name, &json, "templates/" + name + ".json");
        std::string scene = file.label.substr(0, file.label.find('#'));
        if (siblings && siblings->is_object())
            for (auto it = siblings->begin(); it != siblings->end(); ++it)
                templates.addInline(it.key(), &it.value(), scene);
        try {
            file.description = parseDescription(file.root, file.label, templates, product_.get());
            return file.description;
        } catch (const SceneError& e) {
            const std::string& where = e.file();
            bool own = where == file.label || where.rfind(file.label + "#", 0) == 0;
            if (!own) {
                // A fault of another template file: check that one first, then read this again.
                std::string prefix = "templates/";
                auto end = where.find(".json");
                if (where.rfind(prefix, 0) == 0 && end != std::string::npos) {
                    std::string name = where.substr(prefix.size(), end - prefix.size());
                    if (!cleanTemplates_.count(name) && !templatesInProgress_.count(name)) {
                        cleanTemplate(name, report);
                        continue;
                    }
                    if (cleanTemplates_.count(name) && cleanTemplates_[name] != kEmptyTemplate) {
                        report.error(where, e.object(), e.field(), explainSceneError(e));
                        cleanTemplates_[name] = kEmptyTemplate;
                        continue;
                    }
                }
                report.error(where, e.object(), e.field(), explainSceneError(e));
                return nullptr;
            }
            // The part of this file the fault is in: the file itself or one of its own templates.
            Json* base = &file.root;
            if (where != file.label) {
                std::string inlineName = where.substr(file.label.size() + 1);
                auto t = file.root.find("templates");
                if (t == file.root.end() || !t->is_object() || !t->contains(inlineName)) {
                    report.error(where, e.object(), e.field(), explainSceneError(e));
                    return nullptr;
                }
                base = &(*t)[inlineName];
            }
            auto parts = splitPath(e.field());
            std::string field = e.field();
            std::vector<int>* removedHere = nullptr;
            if (!e.object().empty()) removedHere = &removed[where + "\n" + e.object()];
            // Name components by their index in the file as written.
            if (removedHere && parts.size() >= 2 && parts[0] == "components" && isIndex(parts[1])) {
                int original = static_cast<int>(indexOf(parts[1]));
                for (int r : *removedHere)
                    if (r <= original) ++original;
                field = "components[" + std::to_string(original) + "]" +
                        field.substr(parts[0].size() + parts[1].size());
            }
            // A field naming a template whose own faults are reported already says nothing new.
            if (!namesFaultyTemplate(messageOf(e))) report.error(where, e.object(), field, explainSceneError(e));
            if (!seen.insert(e.what()).second) return nullptr;  // no progress: give the file up

            if (e.object().empty()) {
                // A fault of the file's own members: take the member out, unless it is the list
                // of objects itself.
                if (parts.empty() || parts[0] == "objects" || !base->is_object() || !base->contains(parts[0]))
                    return nullptr;
                base->erase(parts[0]);
                continue;
            }
            auto objects = base->find("objects");
            if (objects == base->end()) return nullptr;
            Json* object = findObject(*objects, e.object());
            if (!object) return nullptr;
            if (!object->is_object()) {
                *object = Json::object();
                continue;
            }
            if (parts.empty()) return nullptr;
            if (parts[0] != "components") {
                object->erase(parts[0]);
                continue;
            }
            auto comps = object->find("components");
            if (parts.size() < 2 || !isIndex(parts[1]) || comps == object->end() || !comps->is_array()) {
                object->erase("components");
                continue;
            }
            std::size_t k = indexOf(parts[1]);
            if (k >= comps->size()) return nullptr;
            Json& component = (*comps)[k];
            if (parts.size() >= 4 && component.is_object() && !component.contains(parts[3])) {
                // A field the file leaves to its default (a standard canvas): set none instead.
                component[parts[3]] = nullptr;
                continue;
            }
            if (parts.size() < 4 || !component.is_object()) {
                // The component as a whole (its type): take it out and keep the later ones' indices.
                int original = static_cast<int>(k);
                for (int r : *removedHere)
                    if (r <= original) ++original;
                removedHere->push_back(original);
                std::sort(removedHere->begin(), removedHere->end());
                comps->erase(comps->begin() + static_cast<std::ptrdiff_t>(k));
                continue;
            }
            // A field: take out the innermost named member the fault is in.
            Json* holder = &component;
            std::string key = parts[3];
            Json* node = component.contains(key) ? &component[key] : nullptr;
            for (std::size_t i = 4; node && i < parts.size(); ++i) {
                if (isIndex(parts[i])) {
                    std::size_t at = indexOf(parts[i]);
                    if (!node->is_array() || at >= node->size()) break;
                    if (i + 1 < parts.size() && (*node)[at].is_object() &&
                        (*node)[at].contains(parts[i + 1])) {
                        holder = &(*node)[at];
                        key = parts[i + 1];
                        node = &(*holder)[key];
                        ++i;
                        continue;
                    }
                    break;
                }
                if (!node->is_object() || !node->contains(parts[i])) break;
                holder = node;
                key = parts[i];
                node = &(*holder)[key];
            }
            if (!holder->is_object() || !holder->contains(key)) {
                component.erase(parts[3]);
                continue;
            }
            holder->erase(key);
        } catch (const std::exception& e) {
            report.error(file.label, "", "", e.what());
            return nullptr;
        }
    }
}

bool ContentChecker::namesFaultyTemplate(const std::string& message) const {
    const std::string marker = "the root object of the template \"@";
    if (message.rfind(marker, 0) != 0) return false;
    const std::string name = message.substr(marker.size(), message.find('"', marker.size()) - marker.size());
    auto it = cleanTemplates_.find(name);
    return it != cleanTemplates_.end() && it->second == kEmptyTemplate;
}

void ContentChecker::collectComponents(const std::string& fileLabel, const Json& fileRoot) {
    auto collect = [&](const std::string& label, const Json& root) {
        auto objects = root.find("objects");
        if (objects == root.end() || !objects->is_array()) return;
        auto& removed = removed_[fileLabel];  // keyed by the part of the file and the object
        for (std::size_t i = 0; i < objects->size(); ++i) {
            const Json& o = (*objects)[i];
            if (!o.is_object()) continue;
            std::string object = "#" + std::to_string(i);
            if (auto id = o.find("id"); id != o.end() && id->is_string())
                object = id->get<std::string>();
            else if (auto n = o.find("name"); n != o.end() && n->is_string())
                object = n->get<std::string>();
            auto comps = o.find("components");
            if (comps == o.end() || !comps->is_array()) continue;
            auto& gone = removed[label + "\n" + object];
            for (std::size_t k = 0; k < comps->size(); ++k) {
                const Json& c = (*comps)[k];
                auto type = c.find("type");
                if (type == c.end() || !type->is_string()) continue;
                int original = static_cast<int>(k);
                for (int r : gone)
                    if (r <= original) ++original;
                components_.push_back(
                    {label, object,
                     "components[" + std::to_string(original) + "]." + type->get<std::string>(),
                     type->get<std::string>(), &c});
            }
        }
    };
    collect(fileLabel, fileRoot);
    if (auto t = fileRoot.find("templates"); t != fileRoot.end() && t->is_object())
        for (auto it = t->begin(); it != t->end(); ++it) collect(fileLabel + "#" + it.key(), it.value());
}

ContentReport ContentChecker::run() {
    ContentReport report;
    components_.clear();
    for (auto& name : templates_) cleanTemplate(name, report);
    for (auto& name : scenes_) {
        File& file = sceneFiles_[name];
        file.label = "scenes/" + name + ".json";
        if (!isSafeRelativePath(name)) {
            report.error(file.label, "", "", "not a plain scene name");
            continue;
        }
        if (!readJson(product_->sceneFile(name), file.label, file.root, report)) continue;
        readCleanly(file, report);
        // A scene's own templates are checked whether or not the scene names them.
        if (auto t = file.root.find("templates"); t != file.root.end() && t->is_object())
            for (auto it = t->begin(); it != t->end(); ++it) {
                File own{file.label + "#" + it.key(), it.value(), nullptr};
                if (auto description = readCleanly(own, report, &*t)) {
                    std::size_t roots = 0;
                    for (auto& o : description->objects) roots += o.parent < 0;
                    if (roots != 1)
                        report.error(own.label, "", "", "a template needs exactly one root object");
                }
            }
    }
    for (auto& [name, file] : sceneFiles_)
        if (file.description) collectComponents(file.label, file.root);
    for (auto& [name, json] : cleanTemplates_)
        if (json != kEmptyTemplate) collectComponents("templates/" + name + ".json", json);
    // A check that fails (out of memory on a hostile file, say) is a fault of the content it was
    // looking at; the other checks still run.
    for (auto& c : components_) {
        auto it = componentChecks_.find(c.type);
        if (it == componentChecks_.end()) continue;
        for (auto& check : it->second) {
            try {
                check(c, report);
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
    return withStandardLayersFolded(std::move(report));
}

bool ContentChecker::isStandardFile(const std::string& label) const {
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
