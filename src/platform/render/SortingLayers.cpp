#include "platform/render/SortingLayers.h"

#include <algorithm>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/resources/Product.h"
#include "platform/resources/LoadedProduct.h"

namespace platform {

namespace {
// The list set for this engine, replacing the product's.
struct LayerOverride {
    std::optional<std::vector<std::string>> names;
};
LayerOverride* overridden() { return Engine::exists() ? Engine::current().context().find<LayerOverride>() : nullptr; }
}  // namespace

std::vector<std::string> SortingLayers::fromProduct(const Product* product) {
    std::vector<std::string> out;
    if (product)
        if (auto it = product->settings().find("sortingLayers"); it != product->settings().end() && it->is_array())
            for (auto& n : *it)
                if (n.is_string() && std::find(out.begin(), out.end(), n.get<std::string>()) == out.end())
                    out.push_back(n.get<std::string>());
    if (std::find(out.begin(), out.end(), "Default") == out.end()) out.insert(out.begin(), "Default");
    return out;
}

std::vector<std::string> SortingLayers::names() {
    if (LayerOverride* o = overridden(); o && o->names) return *o->names;
    return fromProduct(Engine::exists() ? Engine::current().context().get<LoadedProduct>().product.get() : nullptr);
}

int SortingLayers::index(const std::string& name) {
    auto all = names();
    auto it = std::find(all.begin(), all.end(), name);
    return it == all.end() ? -1 : static_cast<int>(it - all.begin());
}

void SortingLayers::set(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    Engine::current().context().get<LayerOverride>().names = std::move(names);
}

Binder<SortingLayerName> FieldCodec<SortingLayerName>::parse(const Json& j, ParseContext& c) {
    if (!j.is_string()) c.fail("expected a sorting layer name, found " + jsonTypeName(j));
    std::string name = j.get<std::string>();
    auto layers = SortingLayers::fromProduct(c.product);
    if (std::find(layers.begin(), layers.end(), name) == layers.end()) {
        std::string list;
        for (auto& l : layers) list += (list.empty() ? "" : ", ") + l;
        c.fail("unknown sorting layer \"" + name + "\" (the product's layers: " + list + ")");
    }
    return [name](SortingLayerName& out, BuildContext&) { out.name = name; };
}

}  // namespace platform
