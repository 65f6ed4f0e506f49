/*
 * Turns the exceptions of a parser that stops at one fault into a list of faults and a JSON copy
 * that parses. readCleanly drives the loop: parseDescription throws, foreignFault or faultBase
 * decides which JSON the fault belongs to, takeOut cuts it there, and the next round parses again.
 * cleanTemplates_ carries template results from file to file, and templatesInProgress_ breaks
 * cycles among them. removed_ remembers which components were cut, so collectComponents, called
 * after the reading, can still give the indices as written.
 */
#include "platform/scene/CleanReader.h"

#include <algorithm>

#include "platform/json/JsonDocument.h"
#include "platform/scene/ContentHints.h"
#include "platform/reflection/SceneError.h"
#include "platform/scene/SceneParser.h"
#include "platform/scene/detail/FieldPath.h"

namespace platform {

namespace fs = std::filesystem;
using detail::indexOf;
using detail::isIndex;
using detail::splitPath;

namespace {

// The object a scene error names, found the way the reader labels objects: by id, by name, or
// "#index".
Json* findObject(Json& objects, const std::string& label) {
    // Ids win over names, and a name counts only for an object without an "id" member. If neither
    // matches, "#3" picks entry 3 by position, the one way to reach an entry that is not an
    // object. A label that is no number or lies past the end gives null.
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

// A component's index in the file as written, from its index among those still there.
int writtenIndex(int index, const std::vector<int>& removed) {
    // The removed indices have to be in ascending order, as each hit raises the index that the
    // next entry is compared with. With 1 and 2 removed, index 1 becomes 2 at the first entry and
    // 3 at the second: the component now at 1 was written at 3.
    for (int r : removed)
        if (r <= index) ++index;
    return index;
}

// Takes out of a component the innermost named member a fault of field `parts` is in
// ("components", "[k]", "Type", member, ...).
void takeOutField(Json& component, const std::vector<std::string>& parts) {
    // holder and key trail the walk and name the deepest member found so far, which is the one
    // erased. For a path items, [1], color the step over the index goes straight to color inside
    // element 1, so only that member goes.
    Json* holder = &component;
    std::string key = parts[3];
    Json* node = component.contains(key) ? &component[key] : nullptr;
    for (std::size_t i = 4; node && i < parts.size(); ++i) {
        if (isIndex(parts[i])) {
            std::size_t at = indexOf(parts[i]);
            if (!node->is_array() || at >= node->size()) break;
            if (i + 1 < parts.size() && (*node)[at].is_object() && (*node)[at].contains(parts[i + 1])) {
                holder = &(*node)[at];
                key = parts[i + 1];
                node = &(*holder)[key];
                ++i;
                continue;
            }
            // An array element has no name of its own. When the path ends at it, or the next
            // member is not in it, the whole named array goes; erasing one element would shift
            // those after it.
            break;
        }
        if (!node->is_object() || !node->contains(parts[i])) break;
        holder = node;
        key = parts[i];
        node = &(*holder)[key];
    }
    if (!holder->is_object() || !holder->contains(key)) {
        component.erase(parts[3]);
        return;
    }
    holder->erase(key);
}

}  // namespace

const Json& CleanReader::emptyTemplate() {
    // Parsed once. cleanTemplates_ holds copies of it, and comparing with it by value is how the
    // code tells that a template was given up.
    static const Json empty = Json::parse(R"({"objects": [{"id": "root"}]})");
    return empty;
}

bool CleanReader::readJson(const fs::path& path, const std::string& label, Json& out, ContentReport& report) {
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
        // A failed parse throws before the assignment, so out keeps its old value.
        out = Json::parse(*text);
    } catch (const std::exception& e) {
        report.error(label, "", "", std::string("not valid JSON: ") + e.what());
        return false;
    }
    return true;
}

void CleanReader::cleanTemplate(const std::string& name, ContentReport& report) {
    if (cleanTemplates_.count(name) || templatesInProgress_.count(name)) return;
    // Marked before the read, because reading this template can come back here for another one
    // through foreignFault. If that one has a fault leading back to this name, foreignFault finds
    // it in progress and gives up instead of recursing without end.
    templatesInProgress_.insert(name);
    File file;
    file.label = "templates/" + name + ".json";
    if (readJson(product_.templateFile(name), file.label, file.root, report)) {
        auto description = readCleanly(file, report);
        std::size_t roots = 0;
        if (description)
            for (auto& o : description->objects) roots += o.parent < 0;
        if (description && roots != 1)
            report.error(file.label, "", "", "a template needs exactly one root object");
        cleanTemplates_[name] = description && roots == 1 ? file.root : emptyTemplate();
    } else {
        cleanTemplates_[name] = emptyTemplate();
    }
    templatesInProgress_.erase(name);
}

std::shared_ptr<const SceneDescription> CleanReader::readCleanly(File& file, ContentReport& report,
                                                                 const Json* siblings) {
    auto& removed = removed_[file.label];
    std::set<std::string> seen;
    // Each round takes one member out, so the rounds are bounded by the file's size.
    for (;;) {
        // Built anew each round, since foreignFault may have added or replaced a clean template in
        // the round before.
        TemplateLibrary templates(&product_);
        for (auto& [name, json] : cleanTemplates_)
            templates.addInline(name, &json, "templates/" + name + ".json");
        std::string scene = file.label.substr(0, file.label.find('#'));
        if (siblings && siblings->is_object())
            for (auto it = siblings->begin(); it != siblings->end(); ++it)
                templates.addInline(it.key(), &it.value(), scene);
        try {
            file.description = parseDescription(file.root, file.label, templates, &product_);
            return file.description;
        } catch (const SceneError& e) {
            const std::string& where = e.file();
            if (where != file.label && where.rfind(file.label + "#", 0) != 0) {
                // These retries end too: for one template name foreignFault returns true at most
                // twice, once after reading it and once after replacing it with the empty
                // template.
                if (foreignFault(e, report)) continue;
                return nullptr;
            }
            Json* base = faultBase(file, e, report);
            if (!base) return nullptr;
            // The key joins the part of the file and the object label, just as collectComponents
            // builds it later to find this list again.
            std::vector<int>* removedHere = e.object().empty() ? nullptr : &removed[where + "\n" + e.object()];
            // Name components by their index in the file as written.
            auto parts = splitPath(e.field());
            std::string field = e.field();
            // This has to come before takeOut, which changes the list. With component 1 already
            // cut, a fault at "components[1].Type.member" is reported as
            // "components[2].Type.member".
            if (removedHere && parts.size() >= 2 && parts[0] == "components" && isIndex(parts[1]))
                field = "components[" + std::to_string(writtenIndex(static_cast<int>(indexOf(parts[1])), *removedHere)) +
                        "]" + field.substr(parts[0].size() + parts[1].size());
            // A field naming a template whose own faults are reported already says nothing new.
            if (!namesFaultyTemplate(messageOf(e))) report.error(where, e.object(), field, explainSceneError(e));
            if (!seen.insert(e.what()).second) return nullptr;  // no progress: give the file up
            if (!takeOut(*base, e, removedHere)) return nullptr;
        } catch (const std::exception& e) {
            report.error(file.label, "", "", e.what());
            return nullptr;
        }
    }
}

bool CleanReader::foreignFault(const SceneError& e, ContentReport& report) {
    // A fault of another template file: check that one first, then read this again.
    const std::string& where = e.file();
    const std::string prefix = "templates/";
    auto end = where.find(".json");
    if (where.rfind(prefix, 0) == 0 && end != std::string::npos) {
        std::string name = where.substr(prefix.size(), end - prefix.size());
        if (!cleanTemplates_.count(name) && !templatesInProgress_.count(name)) {
            cleanTemplate(name, report);
            return true;
        }
        // The template read cleanly by itself, yet shows a fault in this reading. Swapping in the
        // empty template lets the current file be tried again.
        if (cleanTemplates_.count(name) && cleanTemplates_[name] != emptyTemplate()) {
            report.error(where, e.object(), e.field(), explainSceneError(e));
            cleanTemplates_[name] = emptyTemplate();
            return true;
        }
    }
    report.error(where, e.object(), e.field(), explainSceneError(e));
    return false;
}

bool CleanReader::namesFaultyTemplate(const std::string& message) const {
    const std::string marker = "the root object of the template \"@";
    if (message.rfind(marker, 0) != 0) return false;
    // A message that starts with: the root object of the template "@Star" gives Star, the text
    // from the marker up to the next quote.
    const std::string name = message.substr(marker.size(), message.find('"', marker.size()) - marker.size());
    auto it = cleanTemplates_.find(name);
    return it != cleanTemplates_.end() && it->second == emptyTemplate();
}

Json* CleanReader::faultBase(File& file, const SceneError& e, ContentReport& report) {
    const std::string& where = e.file();
    if (where == file.label) return &file.root;
    // Relies on readCleanly having checked that the error's file starts with this label and a "#";
    // the + 1 skips that sign.
    std::string inlineName = where.substr(file.label.size() + 1);
    auto t = file.root.find("templates");
    if (t == file.root.end() || !t->is_object() || !t->contains(inlineName)) {
        report.error(where, e.object(), e.field(), explainSceneError(e));
        return nullptr;
    }
    return &(*t)[inlineName];
}

bool CleanReader::takeOut(Json& base, const SceneError& e, std::vector<int>* removedHere) {
    auto parts = splitPath(e.field());
    if (e.object().empty()) {
        // A fault of the file's own members: take the member out, unless it is the list of
        // objects itself.
        if (parts.empty() || parts[0] == "objects" || !base.is_object() || !base.contains(parts[0])) return false;
        base.erase(parts[0]);
        return true;
    }
    auto objects = base.find("objects");
    if (objects == base.end()) return false;
    Json* object = findObject(*objects, e.object());
    if (!object) return false;
    // An entry that is no object becomes an empty one rather than going away, which keeps the
    // positions and "#index" labels of the later objects.
    if (!object->is_object()) {
        *object = Json::object();
        return true;
    }
    if (parts.empty()) return false;
    if (parts[0] != "components") {
        object->erase(parts[0]);
        return true;
    }
    auto comps = object->find("components");
    if (parts.size() < 2 || !isIndex(parts[1]) || comps == object->end() || !comps->is_array()) {
        object->erase("components");
        return true;
    }
    std::size_t k = indexOf(parts[1]);
    if (k >= comps->size()) return false;
    Json& component = (*comps)[k];
    if (parts.size() >= 4 && component.is_object() && !component.contains(parts[3])) {
        // A field the file leaves to its default (a standard canvas): set none instead.
        component[parts[3]] = nullptr;
        return true;
    }
    if (parts.size() < 4 || !component.is_object()) {
        // The component as a whole (its type): take it out and keep the later ones' indices.
        removedHere->push_back(writtenIndex(static_cast<int>(k), *removedHere));
        // writtenIndex needs ascending order, but cuts can come in another: taking out 2 and then
        // 0 appends 0 after 2.
        std::sort(removedHere->begin(), removedHere->end());
        comps->erase(comps->begin() + static_cast<std::ptrdiff_t>(k));
        return true;
    }
    takeOutField(component, parts);
    return true;
}

void CleanReader::collectComponents(const std::string& fileLabel, const Json& fileRoot,
                                    std::vector<CheckedComponent>& out) {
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
            // An object that lost nothing gets an empty list here, so its indices stay as they
            // are.
            auto& gone = removed[label + "\n" + object];
            for (std::size_t k = 0; k < comps->size(); ++k) {
                const Json& c = (*comps)[k];
                auto type = c.find("type");
                if (type == c.end() || !type->is_string()) continue;
                // The entry points into fileRoot, so that JSON has to stay in place and unchanged
                // while out is in use. If component 1 of three was cut, the one now at k = 1 is
                // called "components[2]".
                out.push_back({label, object,
                               "components[" + std::to_string(writtenIndex(static_cast<int>(k), gone)) + "]." +
                                   type->get<std::string>(),
                               type->get<std::string>(), &c});
            }
        }
    };
    collect(fileLabel, fileRoot);
    if (auto t = fileRoot.find("templates"); t != fileRoot.end() && t->is_object())
        for (auto it = t->begin(); it != t->end(); ++it) collect(fileLabel + "#" + it.key(), it.value());
}

}  // namespace platform
