/*
 * Lays out a text in a box centred on the object's origin, and draws it as one textured quad per
 * line. layout() is the hub: it recomputes only when a field in key() has changed, and the size,
 * box, link and bounds queries as well as draw() go through it. Layout pixels have y down from the
 * box's top-left corner, while local units have y up from its centre. draw() makes its glyphs at
 * on-screen size, separately from the layout's size, and caches a texture per line.
 */
#include "platform/text/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Texture.h"
#include "platform/text/Font.h"
#include "platform/text/TextCap.h"

namespace platform {

namespace {
float lineSkipPerEm() {
    static const float ratio = [] {
        // Measured at 100 pixels so that rounding the skip to a whole pixel costs at most about a
        // hundredth of an em.
        auto font = Font::get(100);
        return static_cast<float>(font->lineSkip()) / 100.0f;
    }();
    return ratio;
}
}  // namespace

int layoutPixelSize(float fontSize) {
    // A font size of 10 means lines one unit apart, so 36 gives 3.6 units. Dividing by the skip
    // per em turns line height into font size: 60 layout pixels at a ratio of 1.2 give 50.
    float lineHeight = fontSize / 10.0f * TextRenderer::kLayoutPixelsPerUnit;
    return std::max(1, static_cast<int>(std::lround(lineHeight / lineSkipPerEm())));
}

void TextRenderer::checkFields(const Json& j, ParseContext& c) { checkTextCap(j, c); }

TextRenderer::Key TextRenderer::key() const {
    // Must hold each field that layout() reads; one left out would let a change to it show the old
    // layout. Colour is absent because it only matters to draw().
    return {text, fontSize, alignment, boxSize, wrapping, bestFit, richText, minFontSize, maxFontSize};
}

const TextLayout& TextRenderer::layout() const {
    Key k = key();
    if (layoutKey_ && *layoutKey_ == k) return layout_;
    // The cap applies before link tags are taken out, so the bytes of the tags count too.
    const std::string shown(withinTextCap(text));
    RichText rich = richText ? RichText::parse(shown) : RichText{shown, {}};
    TextLayoutOptions options;
    options.boxWidth = boxSize.x * kLayoutPixelsPerUnit;
    options.boxHeight = boxSize.y * kLayoutPixelsPerUnit;
    options.wrap = wrapping;
    options.alignment = alignment;
    if (bestFit) {
        // The largest whole font size between the limits that fits the box.
        int lo = std::max(1, minFontSize), hi = std::max(lo, maxFontSize);
        // The smallest size is laid out first and stays as the result if nothing larger fits, even
        // when it overflows the box itself.
        options.pixelSize = layoutPixelSize(static_cast<float>(lo));
        layout_ = layoutText(rich, options);
        usedFontSize_ = static_cast<float>(lo);
        ++lo;
        // Binary search, which relies on larger sizes not fitting once a smaller one fails. With
        // limits 10 and 20 and 16 the largest that fits, it tries 15, 18, 16 and 17 and keeps 16.
        while (lo <= hi) {
            int mid = lo + (hi - lo) / 2;
            options.pixelSize = layoutPixelSize(static_cast<float>(mid));
            TextLayout candidate = layoutText(rich, options);
            if (candidate.fits) {
                layout_ = std::move(candidate);
                usedFontSize_ = static_cast<float>(mid);
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    } else {
        options.pixelSize = layoutPixelSize(fontSize);
        layout_ = layoutText(rich, options);
        usedFontSize_ = fontSize;
    }
    // Stored last: if a layout throws, the key does not match the new fields and the next call
    // tries again.
    layoutKey_ = k;
    return layout_;
}

float TextRenderer::actualFontSize() const {
    // Called for its side effect of bringing usedFontSize_ up to date.
    layout();
    return usedFontSize_;
}

float TextRenderer::boxLeft() const {
    const TextLayout& l = layout();
    // Without a box width the content's own width is centred instead; a width of 4 puts the left
    // edge at -2.
    float width = boxSize.x > 0 ? boxSize.x : l.contentWidth / kLayoutPixelsPerUnit;
    return -width * 0.5f;
}

float TextRenderer::boxTop() const {
    const TextLayout& l = layout();
    float height = boxSize.y > 0 ? boxSize.y : l.contentHeight / kLayoutPixelsPerUnit;
    return height * 0.5f;
}

std::optional<std::string> TextRenderer::linkAt(Vec3 world) const {
    Vec3 local = transform().inverseTransformPoint(world);
    const TextLayout& l = layout();
    // Moves the origin to the box's top-left corner and flips y, so that corner becomes (0, 0) in
    // layout pixels.
    return l.linkAt((local.x - boxLeft()) * kLayoutPixelsPerUnit, (boxTop() - local.y) * kLayoutPixelsPerUnit);
}

std::optional<std::string> TextRenderer::linkAtScreen(Vec3 screen, const Camera& camera) const {
    return linkAt(camera.screenToWorldPoint(screen));
}

Bounds TextRenderer::bounds() const {
    const TextLayout& l = layout();
    float w = boxSize.x > 0 ? boxSize.x : l.contentWidth / kLayoutPixelsPerUnit;
    float h = boxSize.y > 0 ? boxSize.y : l.contentHeight / kLayoutPixelsPerUnit;
    Vec3 s = transform().lossyScale();
    return {transform().position(), {std::fabs(w * s.x), std::fabs(h * s.y), 0}};
}

void TextRenderer::draw(DrawContext& context) const {
    const TextLayout& l = layout();
    if (l.lines.empty() || color.a <= 0) return;
    // Lines are drawn from glyphs made at the size they appear on screen, so they stay sharp.
    const float screenPerLayout = context.pixelsPerUnit() * std::fabs(transform().lossyScale().y) / kLayoutPixelsPerUnit;
    // A layout size of 50 shown at half a screen pixel per layout pixel asks for glyphs of size
    // 25.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(l.pixelSize) * screenPerLayout)));
    // Limits how large a glyph image can be requested; text magnified beyond this is not drawn.
    if (pixelSize > 1000) return;
    lineTextures_.resize(l.lines.size());
    const float left = boxLeft(), top = boxTop();
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        const auto& line = l.lines[i];
        auto& cached = lineTextures_[i];
        // The last test retries a line whose texture could not be made, while an empty line, which
        // has none, is not rendered again each frame.
        if (cached.text != line.text || cached.pixelSize != pixelSize || (!cached.texture && !line.text.empty())) {
            cached.text = line.text;
            cached.pixelSize = pixelSize;
            Image image = Font::get(pixelSize)->render(line.text);
            cached.texture = image.empty() ? nullptr : Texture::create(std::move(image));
        }
        if (!cached.texture || line.width <= 0) continue;
        // Drawn at the size it was made, so its pixels meet the screen's one to one; the layout
        // places it by its alignment.
        const float unitsPerPixel = 1.0f / (screenPerLayout * kLayoutPixelsPerUnit);
        const float w = static_cast<float>(cached.texture->width()) * unitsPerPixel;
        const float h = static_cast<float>(cached.texture->height()) * unitsPerPixel;
        // The enum lists its values in rows of left, centre and right, so the remainder is the
        // column: Right is 5, and 5 % 3 is 2. Reordering the enum would break this.
        const int column = static_cast<int>(alignment) % 3;
        const float layoutLeft = left + line.x / kLayoutPixelsPerUnit, layoutWidth = line.width / kLayoutPixelsPerUnit;
        // Glyphs made at screen size are rarely exactly as wide as the layout's line. The
        // difference goes where the alignment wants it: with 4 units laid out and 3.8 drawn, a
        // centred line moves right by 0.1.
        const float x0 = column == 0 ? layoutLeft : column == 1 ? layoutLeft + (layoutWidth - w) * 0.5f : layoutLeft + layoutWidth - w;
        const float y0 = top - line.y / kLayoutPixelsPerUnit;
        const Transform& t = transform();
        // Corners run from bottom left to bottom right, top right and top left in local space; y0
        // is the line's top edge.
        std::array<Vec3, 4> corners = {t.transformPoint({x0, y0 - h, 0}), t.transformPoint({x0 + w, y0 - h, 0}),
                                       t.transformPoint({x0 + w, y0, 0}), t.transformPoint({x0, y0, 0})};
        const Texture& tex = *cached.texture;
        context.drawQuad(tex, {0, 0, static_cast<float>(tex.width()), static_cast<float>(tex.height())}, corners, color);
    }
}

}  // namespace platform
