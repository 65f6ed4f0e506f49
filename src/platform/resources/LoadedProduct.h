#pragma once
// The product the engine runs and the resources read from it: a slot of the engine's context,
// set when a product is loaded, read by every module that needs the product's settings
// (sorting layers, quality levels, canvases, clips, sprites).
//
//   auto& product = Engine::current().context().get<LoadedProduct>().product;

#include <memory>

#include "platform/resources/Product.h"
#include "platform/resources/Resources.h"

namespace platform {

struct LoadedProduct {
    // Null until a product is loaded.
    std::shared_ptr<const Product> product;
    // The product's resources; without a product, resources that find nothing.
    std::unique_ptr<Resources> resources = std::make_unique<Resources>(nullptr);
    // Repeatable runs: asynchronous work is waited for at frame boundaries.
    bool waitsForAsyncLoads = false;
};

}  // namespace platform
