/*
 * Lays out a text and draws it line by line, with two separate caches. layout() works at scale 1,
 * in canvas units, and serves the font size, link and caret queries; paint lays out again at the
 * painter's scale and keeps one texture per line. Both go through layoutAt and are redone when
 * their Key differs, so a new field that affects the layout must join the Key in both places.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextCap.h"
#include "platform/render/Texture.h"
#include "platform/text/Font.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

namespace {
RichText richOf(const std::string& text, bool rich) { return rich ? RichText::parse(text) : RichText{text, {}}; }
}  // namespace

void Text::checkFields(const Json& j, ParseContext& c) { checkTextCap(j, c); }

// The box and the font sizes are multiplied by `scale`, so the layout comes out in scaled pixels.
// `usedSize`, when given, receives the size in unscaled units.
TextLayout Text::layoutAt(const Rect& area, float scale, int* usedSize) const {
    TextLayoutOptions o;
    o.boxWidth = std::max(0.0f, area.width * scale);
    o.boxHeight = std::max(0.0f, area.height * scale);
    o.wrap = wrapping;
    o.alignment = alignment;
    const std::string shown(withinTextCap(text));
    // The flag keeps the warning to one per component, as this runs again whenever a cache is
    // redone.
    if (shown.size() != text.size() && !warnedLong_) {
        warnedLong_ = true;
        Log::warning(sceneObject().name() + ": a text of " + std::to_string(text.size()) +
                     " bytes is shown up to the cap of " + std::to_string(limits::kMaxTextBytes) + " bytes");
    }
    RichText rich = richOf(shown, richText);
    if (bestFit) {
        // Forces a usable range: a minSize of 0 counts as 1, and a maxSize below the minimum is
        // raised to it. With sizes 10 to 40 at scale 1.5 the search runs from 15 to 60 pixels.
        const int lo = std::max(1, minSize), hi = std::max(lo, maxSize);
        o.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(lo) * scale)));
        TextLayout l = layoutBestFit(rich, o, o.pixelSize, std::max(o.pixelSize, static_cast<int>(std::lround(hi * scale))));
        // Rounding at small scales can leave the range, hence the clamp: with sizes 1 to 2 at
        // scale 0.3, a fit of 1 pixel converts back to 3 and is held at 2.
        if (usedSize) *usedSize = std::clamp(static_cast<int>(std::lround(static_cast<float>(l.pixelSize) / scale)), lo, hi);
        return l;
    }
    o.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
    if (usedSize) *usedSize = fontSize;
    return layoutText(rich, o);
}

const TextLayout& Text::layout() const {
    const Rect area = RectTransform::rectOf(sceneObject());
    // Only the area's width and height take part, so moving an element keeps its layout. The
    // reference returned stays tied to layout_, whose contents change at the next call with a
    // different key.
    Key k{text, fontSize, minSize, maxSize, alignment, wrapping, bestFit, richText, area.width, area.height};
    if (key_ && *key_ == k) return layout_;
    layout_ = layoutAt(area, 1.0f, &usedSize_);
    key_ = k;
    return layout_;
}

int Text::actualFontSize() const {
    // Called for its side effect: it brings usedSize_ up to date.
    layout();
    return usedSize_;
}

std::optional<std::string> Text::linkAtScreen(Vec2 screen) const {
    Canvas* canvas = sceneObject().getComponent<RectTransform>()
                         ? sceneObject().getComponent<RectTransform>()->canvas()
                         : nullptr;
    if (!canvas) return std::nullopt;
    auto p = canvas->screenToCanvas(screen);
    if (!p) return std::nullopt;
    const Rect area = RectTransform::rectOf(sceneObject());
    const TextLayout& l = layout();
    // The layout measures from the top left with y down, while the canvas has y up. In an area at
    // y 100 and 50 high, a point at y 140 is 10 below the top.
    return l.linkAt(p->x - area.x, area.y + area.height - p->y);
}

Rect Text::caretRect(std::size_t bytes) const {
    const Rect area = RectTransform::rectOf(sceneObject());
    const TextLayout& l = layout();
    const float top = area.y + area.height;
    if (l.lines.empty()) {
        // An empty text: the caret stands where the first line would begin.
        const int column = static_cast<int>(alignment) % 3;
        const float x = column == 0 ? 0 : column == 1 ? area.width * 0.5f : area.width;
        const float lineH = static_cast<float>(Font::get(std::max(1, actualFontSize()))->lineSkip());
        const int row = static_cast<int>(alignment) / 3;
        const float y = row == 0 ? 0 : row == 1 ? (area.height - lineH) * 0.5f : area.height - lineH;
        return {area.x + x, top - y - lineH, 2, lineH};
    }
    // The last line is the fallback for an offset that no line holds. Where one line's end is also
    // the next one's beginning, the earlier line wins.
    const TextLayout::Line* line = &l.lines.back();
    for (const auto& candidate : l.lines)
        if (bytes >= candidate.begin && bytes <= candidate.begin + candidate.text.size()) {
            line = &candidate;
            break;
        }
    // The offset becomes relative to its line and is held inside it: offset 8 in a line that
    // begins at 6 measures the first 2 bytes.
    const std::size_t within = std::min(line->text.size(), bytes > line->begin ? bytes - line->begin : 0);
    const float x = line->x + static_cast<float>(Font::get(l.pixelSize)->measure(std::string_view(line->text).substr(0, within)));
    return {area.x + x, top - line->y - l.lineHeight, 2, l.lineHeight};
}

void Text::paint(UiPainter& painter, const Rect& area) const {
    const Color c = drawColor();
    if (text.empty() || c.a <= 0) return;
    const float scale = painter.scale();
    if (scale <= 0 || scale > 50) return;
    Key k{text, fontSize, minSize, maxSize, alignment, wrapping, bestFit, richText, area.width, area.height};
    // The colour is not compared because it is applied while drawing, so a new tint reuses the
    // textures. A change of scale renders them again.
    if (!drawn_.key || !(*drawn_.key == k) || drawn_.scale != scale) {
        drawn_.key = k;
        drawn_.scale = scale;
        drawn_.layout = layoutAt(area, scale, nullptr);
        drawn_.lines.clear();
        for (const auto& line : drawn_.layout.lines) {
            platform::Image image = Font::get(drawn_.layout.pixelSize)->render(line.text);
            // An empty image still takes a place, as a null, so that the index matches the
            // layout's lines in the loop below.
            drawn_.lines.push_back(image.empty() ? nullptr : Texture::create(std::move(image)));
        }
    }
    const TextLayout& l = drawn_.layout;
    const float top = area.y + area.height;
    const int column = static_cast<int>(alignment) % 3;
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        const auto& tex = drawn_.lines[i];
        if (!tex) continue;
        const auto& line = l.lines[i];
        // Drawn at the size it was made, in whole screen pixels, so the glyphs stay sharp.
        const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
        // The texture's width can differ from the measured one, so the difference is shared out by
        // alignment: a line at 10 and 100 wide with a 96 pixel texture starts at 10, 12 or 14.
        float x0 = column == 0 ? line.x : column == 1 ? line.x + (line.width - w) * 0.5f : line.x + line.width - w;
        // Rounded in screen pixels, then divided by the scale for the painter: at scale 1.5, an
        // area at x 10.5 gives 15.75, which becomes pixel 16.
        const float sx = std::round(area.x * scale + x0), sy = std::round(top * scale - line.y - h);
        painter.image(*tex, {0, 0, w, h}, {sx / scale, sy / scale, w / scale, h / scale}, c);
    }
}

}  // namespace platform::ui
