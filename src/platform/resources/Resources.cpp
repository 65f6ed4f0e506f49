/*
 * Finds resource files by path and loads text resources into a cache shared between threads.
 * Lookups go through findResourceFile, which tries the product's resource folder before the
 * standard ones. loadText reads a file on first use and returns the cached asset after that. The
 * field codec checks the path while parsing and loads the text only when the value is bound.
 */
#include "platform/resources/Resources.h"

#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/json/JsonDocument.h"
#include "platform/resources/LoadedProduct.h"

namespace platform {

// Looked up afresh at each call, so it follows whatever the context holds now; the reference is
// valid only while that Resources object lives.
Resources& Resources::get() { return *Engine::current().context().get<LoadedProduct>().resources; }

std::filesystem::path Resources::find(const std::string& path) const {
    return product_ ? findResourceFile(*product_, path) : std::filesystem::path();
}

std::filesystem::path Resources::find(const std::string& path, std::initializer_list<const char*> extensions) const {
    return product_ ? findResourceFile(*product_, path, extensions) : std::filesystem::path();
}

std::filesystem::path findResourceFile(const Product& product, const std::string& path) {
    // The order decides between files of one name: .txt wins over .json. The empty extension comes
    // last, for a path that already carries its own.
    return findResourceFile(product, path, {".txt", ".json", ".bytes", ".csv", ""});
}

std::filesystem::path findResourceFile(const Product& product, const std::string& path,
                                       std::initializer_list<const char*> extensions) {
    // Checked before the path is joined to a folder, so a path with ".." or a leading slash finds
    // nothing.
    if (!isSafeRelativePath(path)) return {};
    // The product's own resource first, then the standard screens'.
    for (auto& dir : product.resourceDirs())
        for (const char* ext : extensions) {
            // The extensions run inside the folder loop: a product's x.csv is chosen over a
            // standard folder's x.txt.
            auto candidate = dir / (path + ext);
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    return {};
}

std::shared_ptr<const TextAsset> Resources::loadText(const std::string& path) {
    {
        // The lock covers only the map lookup and is released before the disk is read, so a slow
        // file does not hold up other threads.
        std::lock_guard lock(mutex_);
        if (auto it = texts_.find(path); it != texts_.end()) return it->second;
    }
    auto file = find(path);
    // Failures are not cached, so a later call for the same path looks on the disk again.
    if (file.empty()) return nullptr;
    // Refused by its size before it is read, like every content file.
    std::optional<std::string> text;
    try {
        text = json::readDocumentFile(file, "resources/" + path);
    } catch (const json::DocumentError& e) {
        Log::error(e.source() + ": " + e.reason());
        return nullptr;
    }
    if (!text) return nullptr;
    auto asset = std::make_shared<TextAsset>();
    // "texts/loading" gives "loading"; a path without a slash is taken whole.
    asset->name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    asset->text = std::move(*text);
    std::lock_guard lock(mutex_);
    // Two threads may both have read the file by now. emplace keeps the entry that is already
    // there, so both callers receive the same asset.
    return texts_.emplace(path, std::move(asset)).first->second;
}

Binder<std::shared_ptr<const TextAsset>> FieldCodec<std::shared_ptr<const TextAsset>>::parse(const Json& j,
                                                                                          ParseContext& c) {
    if (j.is_null()) return [](std::shared_ptr<const TextAsset>& out, BuildContext&) { out.reset(); };
    if (!j.is_string()) c.fail("expected a resource path, found " + jsonTypeName(j));
    std::string path = j.get<std::string>();
    // Looks in the product of the parse context rather than the running engine's, so a missing
    // resource is reported at parsing.
    if (!c.product || findResourceFile(*c.product, path).empty()) c.fail("no text resource \"" + path + "\"");
    // `path` is captured by value because the binder is called after this function has returned.
    return [path](std::shared_ptr<const TextAsset>& out, BuildContext&) { out = Resources::get().loadText(path); };
}

}  // namespace platform
