#pragma once
// A template: an object tree that code instantiates ("@Name" in a scene file names one from
// templates/Name.json or the file's own "templates"), or a factory written in code.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace platform {

class SceneObject;
struct SceneDescription;

class Template {
public:
    Template() = default;
    // Templates named in files are filled in when the file has been read; a template may name
    // itself.
    struct Slot {
        std::string name;
        std::shared_ptr<const SceneDescription> description;
    };
    explicit Template(std::shared_ptr<const Slot> slot) : slot_(std::move(slot)) {}
    static Template fromFactory(std::string name, std::function<SceneObject&()> factory);

    bool valid() const { return slot_ || factory_; }
    explicit operator bool() const { return valid(); }
    const std::string& name() const;
    // What one instance is made of; null for a factory (and while the template is still read).
    std::shared_ptr<const SceneDescription> description() const { return slot_ ? slot_->description : nullptr; }
    // The cells the grids of one instance build, nested grids included; 0 for a factory.
    std::int64_t gridCells() const;

    // Builds a fresh copy of the tree in the active scene and returns its root; its components'
    // creation callbacks have run when this returns.
    SceneObject& instantiate() const;
    SceneObject& instantiate(Vec3 position, Quat rotation) const;

private:
    std::shared_ptr<const Slot> slot_;
    std::function<SceneObject&()> factory_;
    std::string factoryName_;
};

}  // namespace platform

#include "platform/reflection/Fields.h"

namespace platform {
// "@Name", or null for none.
template <>
struct FieldCodec<Template> {
    static Binder<Template> parse(const Json& j, ParseContext& c);
};
}  // namespace platform
