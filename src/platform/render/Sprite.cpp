/*
 * Makes sprites from textures and keeps those loaded by path, with their sheets and load failures,
 * in one mutex-guarded cache in the engine's context. Sprites::load looks in the cache first; a
 * path with "#" then goes through sheetOnce to one frame of a sheet, while a plain path decodes a
 * whole picture. The sprite codec loads through the same cache while a scene is parsed, so its
 * binder only hands over a finished pointer. When a path finds nothing, missingSprite works out
 * the error text.
 */
#include "platform/render/Sprite.h"

#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/ModuleStates.h"
#include "platform/render/SpriteSheet.h"
#include "platform/resources/Resources.h"
#include "platform/resources/LoadedProduct.h"

namespace platform {

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<const Texture> texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) throw std::invalid_argument("A sprite needs a texture.");
    if (pixelsPerUnit <= 0) throw std::invalid_argument("A sprite needs a positive number of pixels per unit.");
    // Touching the far edge is allowed: in a texture 64 pixels wide, x 32 with width 32 ends at 64
    // and passes, while width 33 ends at 65 and throws.
    if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.x + rect.width > static_cast<float>(texture->width()) ||
        rect.y + rect.height > static_cast<float>(texture->height()))
        throw std::invalid_argument("The sprite's rectangle must lie inside its " + std::to_string(texture->width()) +
                                    "x" + std::to_string(texture->height()) + " texture.");
    // The constructor is private, so std::make_shared cannot reach it.
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    sprite->name = sprite->texture_->name;
    return sprite;
}

namespace {

// Sprites and sheets by product and path, for the engine's life. The scene reader's worker
// threads fill it while the frame thread reads it, hence the mutex.
struct SpriteCache {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const Sprite>> sprites;
    std::unordered_map<std::string, std::shared_ptr<SpriteSheet>> sheets;
    // Why a sheet or picture could not be loaded: a file that failed once is not read again
    // (a large damaged sheet named by a hundred sprites would be read a hundred times).
    std::unordered_map<std::string, std::string> failures;
};

SpriteCache& cache() { return currentContext().get<SpriteCache>(); }

// The product's directory is part of the key, so the same path in two products gives two entries.
std::string cacheKey(const Product& product, const std::string& path) { return product.dir().string() + "\n" + path; }

// `load` once per key: its result, or the same error again without a second attempt.
template <class T, class Load>
std::shared_ptr<T> loadOnce(std::unordered_map<std::string, std::shared_ptr<T>> SpriteCache::*store,
                            const std::string& key, Load load) {
    // Without an engine nothing is remembered here, neither results nor failures; each call loads
    // again.
    if (!Engine::exists()) return load();
    auto& c = cache();
    {
        std::lock_guard lock(c.mutex);
        if (auto it = (c.*store).find(key); it != (c.*store).end()) return it->second;
        if (auto it = c.failures.find(key); it != c.failures.end()) throw std::runtime_error(it->second);
    }
    std::shared_ptr<T> made;
    try {
        // Runs with the mutex released, so a slow read does not hold up threads that only look
        // something up. The price is that two threads may load the same key at once.
        made = load();
    } catch (const std::exception& e) {
        std::lock_guard lock(c.mutex);
        c.failures.emplace(key, e.what());
        throw;
    }
    std::lock_guard lock(c.mutex);
    // When another thread stored the key first, emplace keeps that entry and this thread's copy is
    // dropped, so callers share one object.
    return (c.*store).emplace(key, made).first->second;
}

std::shared_ptr<SpriteSheet> sheetOnce(const Product& product, const std::string& sheetPath) {
    return loadOnce(&SpriteCache::sheets, cacheKey(product, sheetPath),
                    [&] { return SpriteSheet::load(product, sheetPath); });
}

const Product* runningProduct() {
    if (!Engine::exists()) return nullptr;
    return Engine::current().context().get<LoadedProduct>().product.get();
}

// Why a sprite path finds nothing: where it looked, what to write instead of an extension, the
// frames of a sheet.
std::string missingSprite(const Product& product, const std::string& path) {
    std::string message = "no sprite resource \"" + path + "\"";
    auto hash = path.find('#');
    std::string file = hash == std::string::npos ? path : path.substr(0, hash);
    const std::string where = "resources/" + file;
    if (hash != std::string::npos) {
        // The checks follow the order in which loading needs things: the sheet's .json, then its
        // image, then the frame name. The message names the first one that is missing.
        if (findResourceFile(product, file, {".json"}).empty()) return message + " (looked for the sheet " + where + ".json)";
        if (findResourceFile(product, file, {".png", ".jpg"}).empty())
            return message + " (the sheet " + where + ".json has no image " + where + ".png or .jpg)";
        try {
            auto sheet = sheetOnce(product, file);
            std::string frames;
            for (auto& n : sheet->names()) frames += (frames.empty() ? "" : ", ") + n;
            return message + " (the sheet " + where + ".json has the frames: " + (frames.empty() ? "none" : frames) + ")";
        } catch (const std::exception& e) {
            return message + " (" + e.what() + ")";
        }
    }
    auto dot = file.rfind('.');
    // A dot counts as an extension only when no slash follows it: "ui/play.png" gives the stem
    // "ui/play", while the dot in "v1.2/play" belongs to a folder.
    if (dot != std::string::npos && file.find('/', dot) == std::string::npos) {
        std::string stem = file.substr(0, dot);
        if (!findResourceFile(product, stem, {".png", ".jpg", ".jpeg", ".bmp"}).empty())
            return message + " (write \"" + stem + "\": sprites are named without their extension)";
    }
    return message + " (looked for " + where + ".png, .jpg, .jpeg and .bmp)";
}

}  // namespace

void detail::makeSpriteCache(EngineContext& context) { context.emplace<SpriteCache>(); }
const detail::ModuleStateMaker spriteCacheState(detail::StateRank::SpriteCache, detail::makeSpriteCache);

std::filesystem::path Sprites::find(const Product& product, const std::string& path) {
    auto hash = path.find('#');
    std::string file = hash == std::string::npos ? path : path.substr(0, hash);
    // A sheet path gives the sheet's picture, not its .json, but only when both are there. A
    // sheet's picture may be .png or .jpg, fewer kinds than a plain sprite allows.
    if (hash != std::string::npos) return findResourceFile(product, file, {".json"}).empty()
                                              ? std::filesystem::path()
                                              : findResourceFile(product, file, {".png", ".jpg"});
    return findResourceFile(product, file, {".png", ".jpg", ".jpeg", ".bmp"});
}

std::shared_ptr<const Sprite> Sprites::load(const Product& product, const std::string& path) {
    const std::string key = cacheKey(product, path);
    auto& c = cache();
    {
        std::lock_guard lock(c.mutex);
        if (auto it = c.sprites.find(key); it != c.sprites.end()) return it->second;
    }
    std::shared_ptr<const Sprite> sprite;
    auto hash = path.find('#');
    if (hash != std::string::npos) {
        std::string sheetPath = path.substr(0, hash);
        // Null means that there is no such image or frame; a file that exists but cannot be read
        // throws instead. Null results are not cached, so a file added later is found by the next
        // call.
        if (find(product, path).empty()) return nullptr;
        std::shared_ptr<SpriteSheet> sheet = sheetOnce(product, sheetPath);
        sprite = sheet->getSprite(path.substr(hash + 1));
        if (!sprite) return nullptr;
    } else {
        auto file = find(product, path);
        if (file.empty()) return nullptr;
        std::shared_ptr<const Texture> texture;
        {
            // A picture that failed before throws the same message again here, before the file is
            // opened.
            std::lock_guard lock(c.mutex);
            if (auto it = c.failures.find(key); it != c.failures.end()) throw std::runtime_error(it->second);
        }
        try {
            texture = Texture::loadFile(file);
        } catch (const std::exception& e) {
            std::lock_guard lock(c.mutex);
            c.failures.emplace(key, e.what());
            throw;
        }
        // A plain picture is shown whole, with its pivot in the centre. At 100 pixels per unit, a
        // picture 200 pixels wide is 2 world units wide.
        auto made = Sprite::create(texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
                                   {0.5f, 0.5f}, static_cast<float>(product.number("pixelsPerUnit", 100)));
        // The name is the last part of the path: "interface/play" gives "play". It replaces the
        // texture's name, which create() put there.
        made->name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
        sprite = made;
    }
    std::lock_guard lock(c.mutex);
    // The lock was released while loading, so another thread may have stored this key meanwhile;
    // its sprite is then the one returned.
    return c.sprites.emplace(key, sprite).first->second;
}

std::shared_ptr<const Sprite> Sprites::load(const std::string& path) {
    const Product* product = runningProduct();
    if (!product) return nullptr;
    try {
        return load(*product, path);
    } catch (const std::exception& e) {
        // Here a damaged image ends in a log entry and null, so the caller gets the same result as
        // for a missing one.
        Log::error(e.what());
        return nullptr;
    }
}

void Sprites::unload(const std::string& path) {
    const Product* product = runningProduct();
    if (!product) return;
    // The key must match exactly: "sheet" names the parsed sheet, "sheet#a" the sprite of one
    // frame. Dropping the kept failure as well lets a repaired file be read again.
    std::lock_guard lock(cache().mutex);
    cache().sprites.erase(cacheKey(*product, path));
    cache().sheets.erase(cacheKey(*product, path));
    cache().failures.erase(cacheKey(*product, path));
}

std::size_t Sprites::cachedCount() {
    std::lock_guard lock(cache().mutex);
    return cache().sprites.size();
}

Binder<Rect> FieldCodec<Rect>::parse(const Json& j, ParseContext& c) {
    if (!j.is_array() || j.size() != 4) c.fail("expected [x, y, width, height], found " + jsonTypeName(j));
    for (auto& n : j)
        if (!n.is_number()) c.fail("expected numbers in [x, y, width, height]");
    // Indexing is in range because the size was checked above. Whether the rectangle fits a
    // texture is not known here; Sprite::create checks that.
    Rect r{numberAs<float>(j[0], c), numberAs<float>(j[1], c), numberAs<float>(j[2], c), numberAs<float>(j[3], c)};
    return [r](Rect& out, BuildContext&) { out = r; };
}

Binder<std::shared_ptr<const Sprite>> FieldCodec<std::shared_ptr<const Sprite>>::parse(const Json& j, ParseContext& c) {
    if (j.is_null()) return [](std::shared_ptr<const Sprite>& out, BuildContext&) { out.reset(); };
    if (!j.is_string()) c.fail("expected a sprite resource path, found " + jsonTypeName(j));
    std::string path = j.get<std::string>();
    // The code below relies on fail() not returning, since it goes on to use *c.product.
    if (!c.product) c.fail("no product to find sprite \"" + path + "\" in");
    std::shared_ptr<const Sprite> sprite;
    try {
        // Decoded here, while the file is read off the frame thread.
        sprite = Sprites::load(*c.product, path);
    } catch (const std::exception& e) {
        c.fail(std::string("sprite \"") + path + "\": " + e.what());
    }
    if (!sprite) c.fail(missingSprite(*c.product, path));
    // The binder holds the sprite itself, so it stays alive until the object is built, even if the
    // cache forgets the path in between.
    return [sprite](std::shared_ptr<const Sprite>& out, BuildContext&) { out = sprite; };
}

}  // namespace platform
