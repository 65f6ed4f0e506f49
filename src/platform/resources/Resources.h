#pragma once
// Resources of the product by path, without extension ("texts/loading" finds
// resources/texts/loading.txt or .json). Loaded once and cached.

#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/resources/Product.h"
#include "platform/reflection/Fields.h"

namespace platform {

struct TextAsset {
    std::string name;  // the last part of the path
    std::string text;
};

// The file a resource path names inside a product, or empty when there is none.
std::filesystem::path findResourceFile(const Product& product, const std::string& path);
// The same with the extensions a kind of resource uses (images: ".png", ".jpg").
std::filesystem::path findResourceFile(const Product& product, const std::string& path,
                                       std::initializer_list<const char*> extensions);

class Resources {
public:
    explicit Resources(std::shared_ptr<const Product> product) : product_(std::move(product)) {}

    // The resources of the running engine's product.
    static Resources& get();

    // The file a path names, or empty when there is none.
    std::filesystem::path find(const std::string& path) const;
    std::filesystem::path find(const std::string& path, std::initializer_list<const char*> extensions) const;
    bool exists(const std::string& path) const { return !find(path).empty(); }
    std::shared_ptr<const TextAsset> loadText(const std::string& path);

private:
    std::shared_ptr<const Product> product_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const TextAsset>> texts_;
};

// A text resource named by its path; checked to exist when the file is read.
template <>
struct FieldCodec<std::shared_ptr<const TextAsset>> {
    static Binder<std::shared_ptr<const TextAsset>> parse(const Json& j, ParseContext& c);
};

}  // namespace platform
