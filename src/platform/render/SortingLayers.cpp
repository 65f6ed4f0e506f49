/*
 * Works out the list of sorting layer names in force, taken from a list given to set() or from the
 * running product's "sortingLayers" setting, and turns a name into its place in that list.
 * names(), generation() and index() all go through current(), which rebuilds the list kept in the
 * engine's context when its source has changed. The scene file codec reads its own product through
 * fromProduct() instead, so a list given to set() does not decide which names a scene file may
 * use.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/resources/LoadedProduct.h"
#include "platform/resources/Product.h"

namespace platform {

namespace {
// The list set for this engine, replacing the product's.
struct LayerOverride {
    std::optional<std::vector<std::string>> names;
};
LayerOverride* overridden() { return Engine::exists() ? Engine::current().context().find<LayerOverride>() : nullptr; }

// The list last worked out, with what it was worked out from: the product it was read from
// (held, so that another product cannot take its address) and whether a set list was used.
struct LayerCache {
    std::vector<std::string> names;
    std::shared_ptr<const Product> product;
    bool fromOverride = false;
    bool valid = false;
    std::uint64_t generation = 1;
};
LayerCache& cache() { return Engine::current().context().get<LayerCache>(); }

std::shared_ptr<const Product> runningProduct() {
    return Engine::exists() ? Engine::current().context().get<LoadedProduct>().product : nullptr;
}
}  // namespace

std::vector<std::string> SortingLayers::fromProduct(const Product* product) {
    std::vector<std::string> out;
    if (product)
        if (auto it = product->settings().find("sortingLayers"); it != product->settings().end() && it->is_array())
            for (auto& n : *it)
                if (n.is_string() && std::find(out.begin(), out.end(), n.get<std::string>()) == out.end())
                    out.push_back(n.get<std::string>());
    // A product that lists "Default" keeps it where it stands. ["Back", "Front"] becomes
    // ["Default", "Back", "Front"], which gives "Back" rank 1.
    if (std::find(out.begin(), out.end(), "Default") == out.end()) out.insert(out.begin(), "Default");
    return out;
}

std::vector<std::string> SortingLayers::names() { return current(); }

const std::vector<std::string>& SortingLayers::current() {
    static const std::vector<std::string> withoutEngine{"Default"};
    if (!Engine::exists()) return withoutEngine;
    LayerCache& c = cache();
    LayerOverride* o = overridden();
    const bool fromOverride = o && o->names;
    auto product = fromOverride ? nullptr : runningProduct();
    if (!c.valid || c.fromOverride != fromOverride || c.product != product) {
        std::vector<std::string> fresh = fromOverride ? *o->names : fromProduct(product.get());
        // Another product with the same names leaves the number alone, since ranks kept by callers
        // still hold. After set() it grows even for an equal list, because the cache was marked
        // invalid.
        if (!c.valid || fresh != c.names) ++c.generation;
        c.names = std::move(fresh);
        c.product = std::move(product);
        c.fromOverride = fromOverride;
        c.valid = true;
    }
    return c.names;
}

std::uint64_t SortingLayers::generation() {
    if (!Engine::exists()) return 1;
    // Brings the cache up to date first, so that a change of product since the last call is
    // already counted.
    current();
    return cache().generation;
}

int SortingLayers::index(const std::string& name) {
    const auto& all = current();
    auto it = std::find(all.begin(), all.end(), name);
    return it == all.end() ? -1 : static_cast<int>(it - all.begin());
}

void SortingLayers::set(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    Engine::current().context().get<LayerOverride>().names = std::move(names);
    // Going from one set list to another changes neither the flag nor the product (null both
    // times), so current() would keep the old list without this.
    cache().valid = false;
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
