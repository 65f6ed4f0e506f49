/*
 * Loads a product's settings and resolves its content files, with the standard folders as
 * fallback. load validates product.json and hands out a const object, so the settings and folders
 * stay fixed afterwards. Scene and template lookups go through find, which tries the product's
 * folder before the standard ones in order. text and number read the parsed settings directly.
 */
#include "platform/resources/Product.h"

#include <algorithm>
#include <stdexcept>

#include "platform/json/JsonDocument.h"

namespace platform {

std::shared_ptr<const Product> Product::load(const std::filesystem::path& dir,
                                             std::vector<std::filesystem::path> standardDirs) {
    auto file = dir / "product.json";
    auto text = json::readDocumentFile(file, file.string());
    if (!text) throw std::runtime_error(file.string() + ": cannot be read: no such file");
    auto product = std::make_shared<Product>();
    product->dir_ = dir;
    product->standardDirs_ = std::move(standardDirs);
    product->settings_ = json::parseDocument(*text, file.string());
    if (!product->settings_.is_object()) throw std::runtime_error(file.string() + ": the root must be an object");
    // Reads `product` and `file` by reference, so it works only after the settings are parsed. A
    // missing member, another type and an empty text all give the same error.
    auto requireText = [&](const char* key) {
        auto it = product->settings_.find(key);
        if (it == product->settings_.end() || !it->is_string() || it->get<std::string>().empty())
            throw std::runtime_error(file.string() + ": member \"" + key + "\" must be a non-empty text");
        return it->get<std::string>();
    };
    product->name_ = requireText("name");
    product->firstScene_ = requireText("firstScene");
    // The scene name becomes part of a file path in sceneFile, so a name such as "../x" is refused
    // here at load.
    if (!isSafeRelativePath(product->firstScene_))
        throw std::runtime_error(file.string() + ": member \"firstScene\" is not a plain scene name");
    return product;
}

// Does not check `file` itself. The error_code overloads make an unreadable or missing path count
// as not found instead of throwing.
std::filesystem::path Product::find(const std::string& folder, const std::string& file) const {
    auto own = dir_ / folder / file;
    std::error_code ec;
    if (std::filesystem::is_regular_file(own, ec)) return own;
    for (auto& standard : standardDirs_)
        if (auto candidate = standard / folder / file; std::filesystem::is_regular_file(candidate, ec))
            return candidate;
    // With no match the product's own path is returned, so a later failure to open it names the
    // place where the file was expected.
    return own;
}

std::filesystem::path Product::sceneFile(const std::string& scene) const { return find("scenes", scene + ".json"); }

std::filesystem::path Product::templateFile(const std::string& name) const {
    return find("templates", name + ".json");
}

std::vector<std::filesystem::path> Product::resourceDirs() const {
    std::vector<std::filesystem::path> dirs{resourcesDir()};
    for (auto& standard : standardDirs_) dirs.push_back(standard / "resources");
    return dirs;
}

// Compares paths as text, without touching the disk or resolving links. Against the standard
// folder /a/std, /a/std/scenes/x.json gives scenes/x.json and matches, while /a/prod/x.json gives
// ../prod/x.json and does not. An empty result means that no relative path exists, as between an
// absolute and a relative path.
bool Product::isStandard(const std::filesystem::path& file) const {
    for (auto& standard : standardDirs_) {
        auto rel = file.lexically_relative(standard);
        if (!rel.empty() && *rel.begin() != "..") return true;
    }
    return false;
}

std::vector<std::string> Product::fileNames(const std::string& folder) const {
    std::vector<std::string> names;
    std::vector<std::filesystem::path> dirs{dir_};
    dirs.insert(dirs.end(), standardDirs_.begin(), standardDirs_.end());
    for (auto& dir : dirs) {
        // A folder that does not exist sets `ec` and contributes no names, so a product need not
        // have every folder.
        std::error_code ec;
        for (auto it = std::filesystem::directory_iterator(dir / folder, ec);
             !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
            if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
    }
    // unique drops only neighbouring duplicates, so the sort must come first. A scene present in
    // both the product and a standard folder is then listed once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// A member of another type gives the fallback too, just as an absent one does.
std::string Product::text(const std::string& key, const std::string& fallback) const {
    auto it = settings_.find(key);
    return it != settings_.end() && it->is_string() ? it->get<std::string>() : fallback;
}

double Product::number(const std::string& key, double fallback) const {
    auto it = settings_.find(key);
    return it != settings_.end() && it->is_number() ? it->get<double>() : fallback;
}

bool isSafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    std::size_t start = 0;
    // `<=` lets a trailing slash show up as an empty last part: for "a/" the second round starts
    // at 2, the path's size, and refuses it. For "a/b" the start ends at 4, past the size of 3,
    // and the loop stops.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    // unsigned char keeps the bytes of UTF-8 letters above 0x7f, where a signed char would be
    // negative and fall below 0x20.
    for (unsigned char ch : path)
        if (ch < 0x20 || ch == 0x7f || ch == '\\') return false;
    return true;
}

}  // namespace platform
