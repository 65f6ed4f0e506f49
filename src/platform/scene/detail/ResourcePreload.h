#pragma once
// Decodes the pictures and sounds a scene file names, in parallel, before the file is read
// field by field (engine-internal: the scene reader calls it). Reading a field then finds its
// resource in the cache instead of decoding the files one after another. Any thread.

#include <nlohmann/json.hpp>

namespace platform {

class Product;

// Every string of the document that names an image or a sound of the product is decoded into
// the sprite and clip caches, on up to a few worker threads. Failures are left for the reader
// of the field to report, with its file, object and field.
void preloadResources(const nlohmann::ordered_json& document, const Product& product);

}  // namespace platform
