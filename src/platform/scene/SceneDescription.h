#pragma once
// A checked scene or template file, ready to be built on the frame thread.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/reflection/Fields.h"

namespace platform {

struct ComponentType;

struct ComponentDescription {
    const ComponentType* type = nullptr;
    bool enabled = true;
    std::vector<std::function<void(Component&, BuildContext&)>> setters;
};

struct ObjectDescription {
    std::string id;
    std::string name;
    int parent = -1;  // index into the file's objects
    bool active = true;
    bool persistent = false;
    Vec3 position{};
    Vec3 rotation{};  // Euler degrees
    Vec3 scale{1, 1, 1};
    std::vector<ComponentDescription> components;
};

struct SceneDescription {
    std::string file;
    std::vector<ObjectDescription> objects;
    // The cells its grids build, nested grids included (ParseContext::gridCells).
    std::int64_t gridCells = 0;
};

// Builds the objects of a description in the active scene and returns them in file order.
// Creation callbacks run after every object and field is in place.
std::vector<SceneObject*> buildDescription(const SceneDescription& description);

}  // namespace platform
