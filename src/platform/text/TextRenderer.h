#pragma once
// Text in the world: a box of `boxSize` world units centred on the object, the text laid out
// in it with wrapping, alignment and optionally best fit. A font size of 10 gives lines one
// world unit apart. Rich-text links <link="ID">...</link> can be found under a point.
// Frame thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Color.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextLayout.h"

namespace platform {

class Camera;
class Texture;

class TextRenderer : public Renderer {
    PLATFORM_COMPONENT(TextRenderer)
public:
    std::string text;
    float fontSize = 10;
    Color color = Color::white();
    TextAlignment alignment = TextAlignment::TopLeft;
    Vec2 boxSize{0, 0};  // 0 x 0: as large as the text
    bool wrapping = true;
    bool bestFit = false;
    int minFontSize = 1;
    int maxFontSize = 40;
    bool richText = true;

    // The font size used after best fit (fontSize without it).
    float actualFontSize() const;
    // The id of the link under a world point, if any.
    std::optional<std::string> linkAt(Vec3 world) const;
    // The id of the link under a screen point seen through a camera, if any.
    std::optional<std::string> linkAtScreen(Vec3 screen, const Camera& camera) const;
    // The layout in layout pixels (100 to the world unit at scale 1).
    const TextLayout& layout() const;

    // The text's box in world units.
    Bounds bounds() const override;
    // Draws each line, laid out again only when a field that shapes it changed.
    void draw(DrawContext& context) const override;

    static constexpr float kLayoutPixelsPerUnit = 100;

    // The scene-file fields, with the renderer's.
    template <class F>
    static void describeFields(F& f) {
        f.purpose("Text in the world, laid out in a box centred on its object.");
        f.field("text", &TextRenderer::text);
        f.field("fontSize", &TextRenderer::fontSize)
            .note("10 gives lines one world unit apart");
        f.field("color", &TextRenderer::color);
        f.field("alignment", &TextRenderer::alignment);
        f.field("boxSize", &TextRenderer::boxSize)
            .note("world units, centred on the object");
        f.field("wrapping", &TextRenderer::wrapping);
        f.field("bestFit", &TextRenderer::bestFit);
        f.field("minFontSize", &TextRenderer::minFontSize)
            .note("the smallest size best fit may choose");
        f.field("maxFontSize", &TextRenderer::maxFontSize)
            .note("the largest size best fit may choose");
        f.field("richText", &TextRenderer::richText);
        describeRendererFields<F, TextRenderer>(f);
    }
    // The text may not exceed limits::kMaxTextBytes.
    static void checkFields(const Json& j, ParseContext& c);

private:
    struct Key {
        std::string text;
        float fontSize;
        TextAlignment alignment;
        Vec2 boxSize;
        bool wrapping, bestFit, richText;
        int minFontSize, maxFontSize;
        friend bool operator==(const Key&, const Key&) = default;
    };
    Key key() const;
    // Box corners in local units: left and top edges.
    float boxLeft() const;
    float boxTop() const;

    mutable std::optional<Key> layoutKey_;
    mutable TextLayout layout_;
    mutable float usedFontSize_ = 0;
    struct LineTexture {
        std::string text;
        int pixelSize = 0;
        std::shared_ptr<Texture> texture;
    };
    mutable std::vector<LineTexture> lineTextures_;
};

// The layout pixel size whose lines lie fontSize / 10 world units apart.
int layoutPixelSize(float fontSize);

}  // namespace platform
