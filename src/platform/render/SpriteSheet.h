#pragma once
// A sprite sheet: one atlas image and a JSON file of named rectangles beside it.
//
//   resources/ui/atlas.png and resources/ui/atlas.json:
//   { "pixelsPerUnit": 100,
//     "sprites": { "play": { "rect": [0, 0, 64, 64], "pivot": [0.5, 0.5] }, ... } }
//
// Rectangles are in pixels from the image's top-left corner; the pivot defaults to the centre.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

namespace platform {

class SpriteSheet {
public:
    // std::runtime_error naming the file when the sheet is missing or malformed.
    // Any thread.
    static std::shared_ptr<SpriteSheet> load(const Product& product, const std::string& path);
    // The same from the running engine's product; also std::runtime_error without a product.
    // Frame thread only.
    static std::shared_ptr<SpriteSheet> load(const std::string& path);

    // A fresh sprite of the sheet (the caller owns it), or none for an unknown name.
    // Any thread: a sheet is read-only once loaded.
    std::shared_ptr<Sprite> getSprite(const std::string& name) const;
    // The sprites' names, sorted.
    std::vector<std::string> names() const;
    // The sheet's picture.
    const std::shared_ptr<const Texture>& texture() const { return texture_; }

private:
    struct Entry {
        Rect rect;
        Vec2 pivot{0.5f, 0.5f};
    };
    std::shared_ptr<const Texture> texture_;
    float pixelsPerUnit_ = 100;
    std::map<std::string, Entry> entries_;
};

}  // namespace platform
