#pragma once
// A product is a content folder: product.json (the product's settings that are not scene data),
// scenes/, templates/ and resources/.
//
// The standard screens come with the program in folders laid out the same way (without
// product.json): a scene, template or resource the product has none of by that name is taken
// from the first standard folder that has it, so a product writes only what it changes.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class Product {
public:
    // Reads <dir>/product.json; std::runtime_error naming the file on any fault.
    static std::shared_ptr<const Product> load(const std::filesystem::path& dir,
                                               std::vector<std::filesystem::path> standardDirs = {});

    // The folders of the standard screens this product falls back on, in order.
    const std::vector<std::filesystem::path>& standardDirs() const { return standardDirs_; }

    const std::filesystem::path& dir() const { return dir_; }
    const std::string& name() const { return name_; }
    const std::string& firstScene() const { return firstScene_; }
    const nlohmann::ordered_json& settings() const { return settings_; }

    // The product's own file of that name, else a standard folder's; the product's own path
    // when neither has one.
    std::filesystem::path sceneFile(const std::string& scene) const;
    std::filesystem::path templateFile(const std::string& name) const;
    std::filesystem::path resourcesDir() const { return dir_ / "resources"; }
    // The product's resources folder, then the standard folders'.
    std::vector<std::filesystem::path> resourceDirs() const;
    // Whether the file is one of the standard screens rather than the product's own.
    bool isStandard(const std::filesystem::path& file) const;
    // The names of the .json files of the product's and the standard folders' `folder`
    // ("scenes", "templates"), sorted, each once.
    std::vector<std::string> fileNames(const std::string& folder) const;

    // A member of product.json, or the fallback when it is absent.
    std::string text(const std::string& key, const std::string& fallback = {}) const;
    double number(const std::string& key, double fallback) const;

private:
    std::filesystem::path dir_;
    std::string name_;
    std::string firstScene_;
    nlohmann::ordered_json settings_;
    std::vector<std::filesystem::path> standardDirs_;

    std::filesystem::path find(const std::string& folder, const std::string& file) const;
};

// True for a name usable as one path segment inside a content folder (scene and template
// names, resource paths split at "/"): no empty, "." or ".." parts, no "\\" or control characters.
bool isSafeRelativePath(const std::string& path);

}  // namespace platform
