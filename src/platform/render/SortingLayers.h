#pragma once
// Sorting layers in draw order, from product.json's "sortingLayers" (first drawn first).
// "Default" always exists; when the product does not list it, it comes first.

#include <string>
#include <vector>

#include "platform/reflection/Fields.h"

namespace platform {

// Frame thread only, except fromProduct (any thread: it reads only the product).
class SortingLayers {
public:
    // The running product's layers, or {"Default"} without a product.
    static std::vector<std::string> names();
    // The draw rank of a layer; -1 for a name that is not a layer.
    static int index(const std::string& name);
    // Whether the name is one of the layers.
    static bool exists(const std::string& name) { return index(name) >= 0; }
    // The layers of a product's settings (used while a scene file is read).
    static std::vector<std::string> fromProduct(const Product* product);
    // Replaces the list for this engine (tests, tools).
    static void set(std::vector<std::string> names);
};

// A sorting layer named in a scene file; unknown names are errors.
struct SortingLayerName {
    std::string name = "Default";
};

template <>
struct FieldCodec<SortingLayerName> {
    static Binder<SortingLayerName> parse(const Json& j, ParseContext& c);
};

}  // namespace platform
