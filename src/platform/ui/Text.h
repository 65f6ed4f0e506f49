#pragma once
// Interface text in the element's rectangle: the text module's fonts (DejaVu Sans unless the
// product names another), word wrapping, alignment by exact name, best fit between two sizes,
// and rich-text links <link="ID">...</link> that can be found under a screen point.
// Sizes are in canvas units: the em height of the font.
//
//   { "type": "Text", "text": "Setări", "fontSize": 48, "alignment": "Center", "color": "#1d3b72" }

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/TextLayout.h"
#include "platform/ui/Graphic.h"

namespace platform::ui {

class Text : public Graphic {
    PLATFORM_COMPONENT(Text)
public:
    std::string text;
    int fontSize = 32;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wrapping = true;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 60;
    bool richText = true;

    Text() { raycastTarget = false; }

    // The font size used after best fit (fontSize without it). Frame thread only.
    int actualFontSize() const;
    // The layout in canvas units, from the top-left corner of the rectangle. Frame thread only.
    const TextLayout& layout() const;
    // The id of the link under a screen point (pixels, origin bottom left), or none. Frame
    // thread only.
    std::optional<std::string> linkAtScreen(Vec2 screen) const;
    // Where the caret stands after the first `bytes` bytes of the plain text, as the canvas
    // point at the bottom of the line, and the line's height. Frame thread only.
    Rect caretRect(std::size_t bytes) const;

    // Draws the laid-out lines over `area`, in glyphs made at the size they appear. Frame thread
    // only.
    void paint(UiPainter& painter, const Rect& area) const override;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Interface text in its element's rectangle: wrapping, alignment, best fit and links.");
        f.field("text", &Text::text);
        f.field("fontSize", &Text::fontSize)
            .note("canvas units (pixels of the reference resolution): the em height of the font");
        f.field("alignment", &Text::alignment)
            .note("by exact name, such as \"Center\" or \"UpperLeft\"");
        f.field("wrapping", &Text::wrapping);
        f.field("bestFit", &Text::bestFit);
        f.field("minSize", &Text::minSize)
            .note("canvas units; the smallest size best fit may choose");
        f.field("maxSize", &Text::maxSize)
            .note("canvas units; the largest size best fit may choose");
        f.field("richText", &Text::richText);
        describeGraphicFields<F, Text>(f);
    }
    // The text may not exceed limits::kMaxTextBytes.
    static void checkFields(const Json& j, ParseContext& c);

private:
    struct Key {
        std::string text;
        int fontSize, minSize, maxSize;
        TextAlignment alignment;
        bool wrapping, bestFit, richText;
        float width, height;
        friend bool operator==(const Key&, const Key&) = default;
    };
    TextLayout layoutAt(const Rect& area, float scale, int* usedSize) const;

    mutable std::optional<Key> key_;
    mutable bool warnedLong_ = false;
    mutable TextLayout layout_;
    mutable int usedSize_ = 0;
    // What was drawn last, at the screen's scale.
    struct Drawn {
        std::optional<Key> key;
        float scale = 0;
        TextLayout layout;
        std::vector<std::shared_ptr<Texture>> lines;
    };
    mutable Drawn drawn_;
};

}  // namespace platform::ui
