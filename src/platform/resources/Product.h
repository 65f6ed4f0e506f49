#pragma once
// A product is a content folder: product.json (the product's settings that are not scene data),
// scenes/, templates/ and resources/.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class Product {
public:
    // Reads <dir>/product.json; std::runtime_error naming the file on any fault.
    static std::shared_ptr<const Product> load(const std::filesystem::path& dir);

    const std::filesystem::path& dir() const { return dir_; }
    const std::string& name() const { return name_; }
    const std::string& firstScene() const { return firstScene_; }
    const nlohmann::ordered_json& settings() const { return settings_; }

    std::filesystem::path sceneFile(const std::string& scene) const;
    std::filesystem::path templateFile(const std::string& name) const;
    std::filesystem::path resourcesDir() const { return dir_ / "resources"; }

    // A member of product.json, or the fallback when it is absent.
    std::string text(const std::string& key, const std::string& fallback = {}) const;
    double number(const std::string& key, double fallback) const;

private:
    std::filesystem::path dir_;
    std::string name_;
    std::string firstScene_;
    nlohmann::ordered_json settings_;
};

// True for a name usable as one path segment inside a content folder (scene and template
// names, resource paths split at "/"): no empty, "." or ".." parts, no "\\" or control characters.
bool isSafeRelativePath(const std::string& path);

}  // namespace platform
