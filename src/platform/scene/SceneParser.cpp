/*
 * Turns the JSON text of a scene into a SceneDescription, checking it on the way. A scene name
 * leads to a file, the file to text, the text to a Json tree, and the tree to parseDescription,
 * which walks the objects twice: once to gather ids, once to read members and components. A field
 * that names a template calls back into TemplateLibrary::get, which runs parseDescription again on
 * that template with the same library. The ParseContext carries the current file, object and field
 * path, so it must be kept up to date before anything can fail. Inline templates are held as
 * pointers into the Json tree, which therefore has to outlive the reading.
 */
#include "platform/scene/SceneParser.h"

#include <algorithm>
#include <optional>
#include <set>

#include "platform/json/JsonDocument.h"
#include "platform/resources/Product.h"
#include "platform/scene/detail/ResourcePreload.h"
#include "platform/scene/TypeRegistry.h"

namespace platform {

namespace {

// A new object member has to be added here as well as read in parseDescription's second pass; a
// key missing from this list is refused as unknown.
const std::vector<std::string> kObjectMembers = {"id",       "name",  "parent",    "active",
                                                 "position", "rotation", "scale", "persistent", "components"};

// The file's text; nothing when there is no such file. Other failures name the real reason.
std::optional<std::string> readFile(const std::filesystem::path& path, const std::string& fileLabel) {
    try {
        return json::readDocumentFile(path, fileLabel);
    } catch (const json::DocumentError& e) {
        throw SceneError(fileLabel, "", "", e.reason());
    }
}

// A JSON fault of a scene or template file, named as the other faults are: the object (its id,
// or its place in "objects") and the field path within it, when the parser got that far.
Json parseJson(const std::string& text, const std::string& fileLabel) {
    try {
        return json::parseDocument(text, fileLabel);
    } catch (const json::DocumentError& e) {
        const auto& where = e.where();
        std::string object, field;
        std::size_t next = 0;
        // Three steps are needed because the object's id is carried by the step below its index.
        // The steps objects, 4, position, 1 give object "#4" (or its id) and field "position[1]".
        // With fewer steps the object stays empty and the whole path, such as "objects[4]", goes
        // into the field.
        if (where.size() >= 3 && where[0].key == "objects" && where[1].index >= 0) {
            object = !where[2].id.empty() ? where[2].id : "#" + std::to_string(where[1].index);
            next = 2;
        }
        for (std::size_t i = next; i < where.size(); ++i) {
            // An index is appended directly and a key gets a dot before it unless it comes first,
            // the same form that nested scopes build in parseDescription.
            if (where[i].index >= 0)
                field += "[" + std::to_string(where[i].index) + "]";
            else if (!where[i].key.empty())
                field += (field.empty() ? "" : ".") + where[i].key;
        }
        throw SceneError(fileLabel, object, field, e.reason());
    }
}

// Runs the codec's binder at once, against an empty BuildContext, instead of keeping it for build
// time. This suits plain values such as flags, texts and vectors; a reference could not be
// resolved this way, as no objects exist yet.
template <class V>
V parseValue(const Json& j, ParseContext& c) {
    V v{};
    BuildContext none;
    FieldCodec<V>::parse(j, c)(v, none);
    return v;
}

// The type has to be found first, since it supplies the field list that the rest of the object is
// read with. The result holds setters, not values: they are applied later to a real component.
ComponentDescription parseComponent(const Json& j, ParseContext& c) {
    if (!j.is_object()) c.fail("expected a component object, found " + jsonTypeName(j));
    ComponentDescription out;
    auto typeIt = j.find("type");
    if (typeIt == j.end() || !typeIt->is_string()) {
        ParseContext::Scope scope(c, "type");
        c.fail("every component needs its \"type\"");
    }
    std::string typeName = typeIt->get<std::string>();
    out.type = TypeRegistry::instance().find(typeName);
    if (!out.type) {
        ParseContext::Scope scope(c, "type");
        c.fail("unknown component type \"" + typeName + "\"");
    }
    // From here on the path includes the type, as in "components[0].Type.field".
    ParseContext::Scope scope(c, typeName);
    if (auto e = j.find("enabled"); e != j.end()) {
        ParseContext::Scope s(c, "enabled");
        out.enabled = parseValue<bool>(*e, c);
    }
    // "type" and "enabled" belong to every component and are dealt with above, so they are named
    // here as keys outside the type's own fields.
    out.setters = parseFields(out.type->fields, j, c, {"type", "enabled"});
    // Runs after the single fields have parsed, so a check across fields can count on each of them
    // being well formed.
    if (out.type->checkFields) out.type->checkFields(j, c);
    return out;
}

}  // namespace

// Used for scenes and templates alike. Each call has its own context and its own id tables, so
// "#id" references and parents reach only objects of the same list, while the template library is
// shared with nested calls.
std::shared_ptr<const SceneDescription> parseDescription(const Json& root, const std::string& fileLabel,
                                                         TemplateLibrary& templates, const Product* product) {
    ParseContext c;
    c.file = fileLabel;
    c.templates = &templates;
    c.product = product;
    if (!root.is_object()) c.fail("the file must hold an object with \"objects\"");
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "objects" && it.key() != "templates") {
            ParseContext::Scope s(c, it.key());
            c.fail("unknown member (a file holds \"objects\" and \"templates\")");
        }
    // Inline templates are registered before any object is read, because component fields look
    // them up during the second pass. Only the pointer is stored now; a definition is parsed when
    // something first names it.
    if (auto t = root.find("templates"); t != root.end()) {
        ParseContext::Scope s(c, "templates");
        if (!t->is_object()) c.fail("expected an object of named templates");
        for (auto it = t->begin(); it != t->end(); ++it) templates.addInline(it.key(), &it.value(), fileLabel);
    }
    auto objectsIt = root.find("objects");
    if (objectsIt == root.end() || !objectsIt->is_array()) {
        ParseContext::Scope s(c, "objects");
        c.fail("expected a list of objects");
    }
    const Json& objects = *objectsIt;

    auto description = std::make_shared<SceneDescription>();
    description->file = fileLabel;
    std::unordered_map<std::string, std::vector<std::string>> componentsById;
    std::unordered_map<std::string, int> indexById;
    // Names an object in messages by id, then by name, then by position: the third object with
    // neither is "#2". It accepts malformed objects too, as it runs before they are checked.
    auto label = [&](const Json& o, std::size_t i) {
        if (o.is_object()) {
            if (auto id = o.find("id"); id != o.end() && id->is_string()) return id->get<std::string>();
            if (auto n = o.find("name"); n != o.end() && n->is_string()) return n->get<std::string>();
        }
        return "#" + std::to_string(i);
    };

    // First pass: ids and component types, so that references can be checked.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Json& o = objects[i];
        c.object = label(o, i);
        if (!o.is_object()) c.fail("expected an object, found " + jsonTypeName(o));
        auto id = o.find("id");
        // An object without an id cannot be referred to, so it needs no entry in the tables.
        if (id == o.end()) continue;
        ParseContext::Scope s(c, "id");
        if (!id->is_string() || id->get<std::string>().empty()) c.fail("expected a non-empty text");
        std::string key = id->get<std::string>();
        // Both characters have a meaning in references: "#door/Hinge" is split at its first "/"
        // into the id "door" and the type "Hinge". An id holding a slash would be cut in the wrong
        // place.
        if (key.find('/') != std::string::npos || key.find('#') != std::string::npos)
            c.fail("an id may not hold \"/\" or \"#\"");
        if (indexById.count(key)) c.fail("id \"" + key + "\" is used twice");
        indexById[key] = static_cast<int>(i);
        // The entry is made even when there are no components, since reference checks take a
        // missing key to mean that the object does not exist. Malformed components are passed over
        // here; the second pass reports them with their full path.
        auto& types = componentsById[key];
        if (auto comps = o.find("components"); comps != o.end() && comps->is_array())
            for (auto& comp : *comps)
                if (comp.is_object())
                    if (auto t = comp.find("type"); t != comp.end() && t->is_string())
                        types.push_back(t->get<std::string>());
    }
    // Set only once the table is complete, so a component may refer to an object further down the
    // list.
    c.componentsById = &componentsById;

    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Json& o = objects[i];
        c.object = label(o, i);
        ObjectDescription d;
        for (auto it = o.begin(); it != o.end(); ++it)
            if (std::find(kObjectMembers.begin(), kObjectMembers.end(), it.key()) == kObjectMembers.end()) {
                ParseContext::Scope s(c, it.key());
                c.fail("unknown member of an object");
            }
        // No type check is needed here: the first pass has already refused an id that is not a
        // non-empty text.
        if (auto id = o.find("id"); id != o.end()) d.id = id->get<std::string>();
        d.name = d.id.empty() ? "Object" : d.id;
        // An absent member leaves the default in place, so the name falls back to the id, or to
        // "Object" when there is none.
        auto member = [&](const char* key, auto& out) {
            if (auto it = o.find(key); it != o.end()) {
                ParseContext::Scope s(c, key);
                out = parseValue<std::decay_t<decltype(out)>>(*it, c);
            }
        };
        member("name", d.name);
        member("active", d.active);
        member("persistent", d.persistent);
        member("position", d.position);
        member("rotation", d.rotation);
        member("scale", d.scale);
        // A null parent counts as none, and the object stays a root.
        if (auto p = o.find("parent"); p != o.end() && !p->is_null()) {
            ParseContext::Scope s(c, "parent");
            if (!p->is_string()) c.fail("expected a reference \"#id\", found " + jsonTypeName(*p));
            std::string ref = p->get<std::string>();
            // The "#" is optional for parents: "#arm" and "arm" both look up "arm".
            std::string id = !ref.empty() && ref[0] == '#' ? ref.substr(1) : ref;
            auto found = indexById.find(id);
            if (found == indexById.end()) c.fail("no object with id \"" + id + "\" in this file");
            if (found->second == static_cast<int>(i)) c.fail("an object cannot be its own parent");
            d.parent = found->second;
        }
        if (auto comps = o.find("components"); comps != o.end()) {
            ParseContext::Scope s(c, "components");
            if (!comps->is_array()) c.fail("expected a list of components");
            for (std::size_t k = 0; k < comps->size(); ++k) {
                ParseContext::Scope ks(c, "[" + std::to_string(k) + "]");
                d.components.push_back(parseComponent((*comps)[k], c));
            }
        }
        // Exactly one entry is added per JSON object, in order. The parent indices from the first
        // pass, and the cycle check's use of objects[i], depend on this.
        description->objects.push_back(std::move(d));
    }

    // Read after the second pass, because the count is built up by the field parsing that was
    // handed this context.
    description->gridCells = c.gridCells;

    // Parent chains must end.
    for (std::size_t i = 0; i < description->objects.size(); ++i) {
        // Walks up from each object until a negative parent ends the chain. With parents 0 to 1, 1
        // to 2 and 2 to 1, the walk from 0 meets 1 twice and fails. The object named is the one
        // the walk began at, which may only hang below the cycle.
        std::set<int> seen;
        for (int p = static_cast<int>(i); p >= 0; p = description->objects[static_cast<std::size_t>(p)].parent) {
            if (!seen.insert(p).second) {
                c.object = label(objects[i], i);
                ParseContext::Scope s(c, "parent");
                c.fail("the parents form a cycle");
            }
        }
    }
    return description;
}

// The library and the Json tree both live until parseDescription returns, which keeps the inline
// definitions readable. Without a product nothing is preloaded and only inline templates can be
// found.
std::shared_ptr<const SceneDescription> parseSceneText(const std::string& text, const std::string& fileLabel,
                                                       const Product* product) {
    TemplateLibrary templates(product);
    Json root = parseJson(text, fileLabel);
    if (product) preloadResources(root, *product);
    return parseDescription(root, fileLabel, templates, product);
}

std::shared_ptr<const SceneDescription> parseSceneFile(const std::string& sceneName, const Product& product) {
    std::string label = "scenes/" + sceneName + ".json";
    // The name is tested before a path is made from it, and the label is made first so that a
    // refusal can still say which scene was meant.
    if (!isSafeRelativePath(sceneName)) throw SceneError(label, "", "", "not a plain scene name");
    auto text = readFile(product.sceneFile(sceneName), label);
    if (!text) throw SceneError(label, "", "", "no such scene in " + product.dir().string());
    return parseSceneText(*text, label, &product);
}

// --- templates ---------------------------------------------------------------------------------

void TemplateLibrary::addInline(const std::string& name, const Json* definition, const std::string& file) {
    inline_[name] = {definition, file};
}

// Looks in order at the templates being read, those already read, the inline ones and finally the
// product's files. An inline template therefore hides a file of the same name.
Template TemplateLibrary::get(const std::string& name, ParseContext& from) {
    // The chain starts at the repeated name. If X names A, A names B and B names A, the message
    // shows "@A -> @B -> @A" and leaves X out.
    if (auto at = std::find(reading_.begin(), reading_.end(), name); at != reading_.end()) {
        std::string chain;
        for (auto it = at; it != reading_.end(); ++it) chain += "@" + *it + " -> ";
        from.fail("the template \"@" + name + "\" would instantiate itself: " + chain + "@" + name);
    }
    // Each further mention shares the slot, so a template used many times is parsed once.
    if (auto it = slots_.find(name); it != slots_.end()) return Template(it->second);
    const Json* definition = nullptr;
    std::string file;
    if (auto it = inline_.find(name); it != inline_.end()) {
        definition = it->second.definition;
        file = it->second.file + "#" + name;
    } else {
        if (!isSafeRelativePath(name)) from.fail("not a plain template name: \"@" + name + "\"");
        file = "templates/" + name + ".json";
        std::optional<std::string> text;
        if (product_) text = readFile(product_->templateFile(name), file);
        if (!text) from.fail("no template \"" + name + "\" (looked for " + file + ")");
        // Held through a pointer because nested reads can grow loaded_ while this definition is
        // still being walked; the Json itself must not move. Inline templates of the loaded file
        // point into it as well.
        loaded_.push_back(std::make_unique<Json>(parseJson(*text, file)));
        definition = loaded_.back().get();
        if (product_) preloadResources(*definition, *product_);
    }
    auto slot = std::make_shared<Template::Slot>();
    slot->name = name;
    reading_.push_back(name);
    std::shared_ptr<const SceneDescription> description;
    try {
        description = parseDescription(*definition, file, *this, product_);
    } catch (...) {
        reading_.pop_back();
        throw;
    }
    reading_.pop_back();
    slots_[name] = slot;
    // Template::instantiate returns a single root, so a list with none or several is refused. An
    // empty object list counts zero.
    std::size_t roots = 0;
    for (auto& o : description->objects) roots += o.parent < 0;
    if (roots != 1) throw SceneError(file, "", "", "a template needs exactly one root object");
    slot->description = description;
    return Template(slot);
}

}  // namespace platform
