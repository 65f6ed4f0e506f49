/*
 * Gives code and scene fields one way to make object trees, whether the tree comes from a parsed
 * description or a factory function. While a file is read, the parse functions look a template up
 * in the TemplateLibrary and capture it in a function that runs later. Instantiating then builds a
 * new tree from the shared description, or calls the factory.
 */
#include "platform/scene/Template.h"

#include <stdexcept>

#include "platform/core/SceneObject.h"
#include "platform/scene/SceneDescription.h"
#include "platform/scene/SceneParser.h"
#include "platform/scene/TypeRegistry.h"

namespace platform {

// The slot stays empty, which is how the other methods tell a factory from a file's template: it
// has no description and counts no grid cells.
Template Template::fromFactory(std::string name, std::function<SceneObject&()> factory) {
    Template t;
    t.factory_ = std::move(factory);
    t.factoryName_ = std::move(name);
    return t;
}

const std::string& Template::name() const { return slot_ ? slot_->name : factoryName_; }

std::int64_t Template::gridCells() const { return slot_ && slot_->description ? slot_->description->gridCells : 0; }

SceneObject& Template::instantiate() const {
    if (factory_) return factory_();
    if (!slot_ || !slot_->description) throw std::logic_error("Instantiating an empty template.");
    auto objects = buildDescription(*slot_->description);
    // Relies on buildDescription returning the objects in the order of the description, so that
    // index i means the same object in both.
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (slot_->description->objects[i].parent < 0) return *objects[i];
    throw std::logic_error("Template without a root object: " + slot_->name);
}

// The placement is set after the tree has been built, so creation callbacks of a described
// template still see its authored position and rotation. Scale is left as it is.
SceneObject& Template::instantiate(Vec3 position, Quat rotation) const {
    SceneObject& root = instantiate();
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    return root;
}

// "@Door" asks the library for "Door", and a lone "@" is refused. The template is read right here,
// so its faults surface while the naming file is parsed; the binder only hands over a copy sharing
// the same slot.
Binder<Template> FieldCodec<Template>::parse(const Json& j, ParseContext& c) {
    if (j.is_null()) return [](Template& out, BuildContext&) { out = Template(); };
    if (!j.is_string()) c.fail("expected a template \"@Name\", found " + jsonTypeName(j));
    std::string s = j.get<std::string>();
    if (s.size() < 2 || s[0] != '@') c.fail("expected a template \"@Name\", found \"" + s + "\"");
    if (!c.templates) c.fail("templates cannot be named here");
    Template t = c.templates->get(s.substr(1), c);
    return [t](Template& out, BuildContext&) { out = t; };
}

}  // namespace platform

namespace platform::detail {

// The caller must have made sure that j is a text starting with "@", as the first character is
// dropped without a look.
std::function<Component*()> parseTemplateComponentRef(const Json& j, ParseContext& c,
                                                      const std::function<bool(const Component&)>& isWanted,
                                                      const char* wantedName) {
    const std::string ref = j.get<std::string>();
    if (ref.size() < 2) c.fail("expected a template \"@Name\", found \"" + ref + "\"");
    if (!c.templates) c.fail("templates cannot be named here");
    Template t = c.templates->get(ref.substr(1), c);
    auto description = t.description();
    const ObjectDescription* root = nullptr;
    if (description)
        for (auto& o : description->objects)
            if (o.parent < 0) root = &o;
    if (!root) c.fail("the template \"" + ref + "\" names itself here");
    std::string has;
    bool found = false;
    // Types are tested on their prototypes, so nothing is instantiated for the check. The loop
    // goes on after a match to complete the list for the message.
    for (auto& comp : root->components) {
        has += (has.empty() ? "" : ", ") + comp.type->name;
        found = found || isWanted(comp.type->prototype());
    }
    if (!found)
        c.fail("the root object of the template \"" + ref + "\" has no " + wantedName + " component (it has: " +
               (has.empty() ? std::string("no components") : has) + ")");
    // Each call builds a new instance and returns the first fitting component on its root, in
    // component order; components on child objects are not considered.
    return [t, isWanted]() -> Component* {
        SceneObject& made = t.instantiate();
        for (auto& comp : made.components())
            if (isWanted(*comp)) return comp.get();
        return nullptr;
    };
}

}  // namespace platform::detail
