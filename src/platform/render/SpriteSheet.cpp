/*
 * Reads a JSON file and its matching image into a sheet, then makes sprites from it by name.
 * Loading finds both files, parses the JSON, decodes the image and checks each entry against the
 * image's size before storing it, so a lookup does no checks of its own. A bad entry throws, and
 * no partly filled sheet is returned. The load that takes only a path supplies the running
 * engine's product and hands over to the other.
 */
#include "platform/render/SpriteSheet.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/json/JsonDocument.h"
#include "platform/resources/Resources.h"
#include "platform/resources/LoadedProduct.h"

namespace platform {

std::shared_ptr<SpriteSheet> SpriteSheet::load(const Product& product, const std::string& path) {
    auto jsonFile = findResourceFile(product, path, {".json"});
    auto imageFile = findResourceFile(product, path, {".png", ".jpg"});
    if (jsonFile.empty() || imageFile.empty())
        throw std::runtime_error("sprite sheet \"" + path + "\" needs " + path + ".json and " + path + ".png");
    auto fail = [&](const std::string& why) -> void { throw std::runtime_error(jsonFile.string() + ": " + why); };
    nlohmann::json root;
    try {
        // Refused by its size before it is read, like every content file.
        auto text = json::readDocumentFile(jsonFile, jsonFile.string());
        if (!text) fail("cannot be read: no such file");
        root = json::parseUnorderedDocument(*text, jsonFile.string());
    } catch (const json::DocumentError& e) {
        fail(e.reason() + (e.pointer().empty() ? "" : " at " + e.pointer()));
    }
    if (!root.is_object() || !root.contains("sprites") || !root["sprites"].is_object())
        fail("expected an object with \"sprites\"");
    auto sheet = std::make_shared<SpriteSheet>();
    // Loaded before the entries are walked, because their bounds check needs the picture's width
    // and height.
    auto texture = Texture::loadFile(imageFile);
    sheet->texture_ = texture;
    // The sheet's own value wins; without one the product's number is used, with 100 passed as its
    // fallback.
    sheet->pixelsPerUnit_ = root.value("pixelsPerUnit", static_cast<float>(product.number("pixelsPerUnit", 100)));
    if (sheet->pixelsPerUnit_ <= 0) fail("\"pixelsPerUnit\" must be positive");
    for (auto& [name, value] : root["sprites"].items()) {
        Entry e;
        // The JSON library's value() throws its own error on a non-object, so such an entry
        // becomes null here and fails below with the sprite's name.
        auto rect = value.is_object() ? value.value("rect", nlohmann::json()) : nlohmann::json();
        if (!rect.is_array() || rect.size() != 4) fail("sprite \"" + name + "\" needs \"rect\": [x, y, w, h]");
        // Numbers a float holds (1e300 is not one).
        auto isFloat = [](const nlohmann::json& n) { return n.is_number() && std::abs(n.get<double>()) <= 3.4e38; };
        for (auto& n : rect)
            if (!isFloat(n)) fail("sprite \"" + name + "\": the rectangle holds numbers");
        e.rect = {rect[0].get<float>(), rect[1].get<float>(), rect[2].get<float>(), rect[3].get<float>()};
        // A rectangle may touch the far edge: on an image 128 pixels wide, x 64 with width 64 ends
        // at 128 and passes, while x 65 fails.
        if (e.rect.x < 0 || e.rect.y < 0 || e.rect.width <= 0 || e.rect.height <= 0 ||
            e.rect.x + e.rect.width > static_cast<float>(texture->width()) ||
            e.rect.y + e.rect.height > static_cast<float>(texture->height()))
            fail("sprite \"" + name + "\" lies outside the image");
        // A missing or null pivot keeps the entry's default; a given one is not limited to 0 to 1.
        if (auto pivot = value.value("pivot", nlohmann::json()); !pivot.is_null()) {
            if (!pivot.is_array() || pivot.size() != 2 || !isFloat(pivot[0]) || !isFloat(pivot[1]))
                fail("sprite \"" + name + "\": \"pivot\" is [x, y]");
            e.pivot = {pivot[0].get<float>(), pivot[1].get<float>()};
        }
        sheet->entries_.emplace(name, e);
    }
    return sheet;
}

std::shared_ptr<SpriteSheet> SpriteSheet::load(const std::string& path) {
    auto& product = Engine::current().context().get<LoadedProduct>().product;
    if (!product) throw std::runtime_error("sprite sheet \"" + path + "\": no product is loaded");
    return load(*product, path);
}

std::shared_ptr<Sprite> SpriteSheet::getSprite(const std::string& name) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    // Nothing is cached here: each call builds a sprite from the stored entry and the shared
    // texture.
    auto sprite = Sprite::create(texture_, it->second.rect, it->second.pivot, pixelsPerUnit_);
    sprite->name = name;
    return sprite;
}

std::vector<std::string> SpriteSheet::names() const {
    std::vector<std::string> out;
    for (auto& [name, e] : entries_) out.push_back(name);
    return out;
}

}  // namespace platform
