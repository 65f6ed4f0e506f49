#include "platform/scene/Template.h"

#include <stdexcept>

#include "platform/core/SceneObject.h"
#include "platform/scene/SceneDescription.h"
#include "platform/scene/SceneParser.h"

namespace platform {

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
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (slot_->description->objects[i].parent < 0) return *objects[i];
    throw std::logic_error("Template without a root object: " + slot_->name);
}

SceneObject& Template::instantiate(Vec3 position, Quat rotation) const {
    SceneObject& root = instantiate();
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    return root;
}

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
