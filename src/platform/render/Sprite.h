#pragma once
// A sprite: a rectangle of a texture (in pixels from the texture's top-left corner), a pivot
// (0..1 from the rectangle's bottom-left corner; 0.5, 0.5 is the centre) and a scale in pixels
// per world unit.
//
// Scene files name sprites by resource path without extension ("interface/play" is
// resources/interface/play.png), or a sprite of a sheet as "sheet#name".

#include <memory>
#include <string>

#include "platform/math/Vec3.h"
#include "platform/render/Texture.h"
#include "platform/reflection/Fields.h"

namespace platform {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// [x, y, width, height].
template <>
struct FieldCodec<Rect> {
    static Binder<Rect> parse(const Json& j, ParseContext& c);
};

class Sprite {
public:
    // A sprite showing `rect` of the texture (pixels from its top-left corner);
    // std::invalid_argument when the rectangle does not lie inside the texture or ppu <= 0.
    // Any thread; a sprite is read-only once shared.
    static std::shared_ptr<Sprite> create(std::shared_ptr<const Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100);

    // The texture it shows part of.
    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    // The part of the texture, in pixels from its top-left corner.
    const Rect& rect() const { return rect_; }
    // The point it is placed and turned by, in fractions of its size from the bottom left.
    Vec2 pivot() const { return pivot_; }
    // Texture pixels per world unit.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units at scale 1.
    Vec2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

    std::string name;

private:
    Sprite() = default;
    std::shared_ptr<const Texture> texture_;
    Rect rect_;
    Vec2 pivot_;
    float pixelsPerUnit_ = 100;
};

// Sprites of the running product's resources, loaded once and shared until unloaded.
class Sprites {
public:
    // The sprite a path names ("path" or "sheet#name"), or none when there is no such image.
    // Frame thread only.
    static std::shared_ptr<const Sprite> load(const std::string& path);
    // Forgets the cached image; it is freed when the last sprite showing it goes.
    // Frame thread only.
    static void unload(const std::string& path);
    // How many sprites are cached. Any thread.
    static std::size_t cachedCount();

    // The same, for a given product (scene files are read off the frame thread).
    // std::runtime_error when an existing image cannot be read.
    // Any thread; the cache is locked.
    static std::shared_ptr<const Sprite> load(const Product& product, const std::string& path);
    // The image file a path names in the product, or empty. Any thread.
    static std::filesystem::path find(const Product& product, const std::string& path);
};

template <>
struct FieldCodec<std::shared_ptr<const Sprite>> {
    static Binder<std::shared_ptr<const Sprite>> parse(const Json& j, ParseContext& c);
};

}  // namespace platform
