#pragma once
// Laying out text in a box: line breaks ("\n", "\r\n" and "\r" are one break each), word
// wrapping, alignment, best fit, and rich-text links <link="ID">...</link>.
// Layout positions are in pixels of the font size used, from the box's top-left corner, y down.
// Measuring opens fonts: frame thread only.

#include <optional>
#include <string>
#include <vector>

#include "platform/reflection/Enum.h"

namespace platform {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

template <>
struct EnumNames<TextAlignment> {
    static constexpr std::pair<std::string_view, TextAlignment> values[] = {
        {"TopLeft", TextAlignment::TopLeft},       {"Top", TextAlignment::Top},
        {"TopRight", TextAlignment::TopRight},     {"Left", TextAlignment::Left},
        {"Center", TextAlignment::Center},         {"Right", TextAlignment::Right},
        {"BottomLeft", TextAlignment::BottomLeft}, {"Bottom", TextAlignment::Bottom},
        {"BottomRight", TextAlignment::BottomRight}};
};

// Text with its link tags taken out: the plain text and where each link lies in it (bytes).
struct RichText {
    struct Link {
        std::string id;
        std::size_t begin = 0, end = 0;
    };
    std::string plain;
    std::vector<Link> links;
    // Takes the link tags out of a text; a tag without its closing quote stays as text, an
    // unclosed link runs to the end.
    static RichText parse(const std::string& text);
};

struct TextLayout {
    struct Line {
        std::string text;
        std::size_t begin = 0;  // byte offset in the plain text
        float x = 0, y = 0;     // top-left of the line
        float width = 0;
    };
    struct LinkBox {
        std::string id;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    int pixelSize = 0;
    float lineHeight = 0;
    float contentWidth = 0, contentHeight = 0;
    bool fits = true;  // inside the box
    std::vector<Line> lines;
    std::vector<LinkBox> links;

    // The id of the link under a layout position, if any.
    std::optional<std::string> linkAt(float x, float y) const;
};

struct TextLayoutOptions {
    int pixelSize = 16;
    float boxWidth = 0;   // 0: no box; lines are as long as they are
    float boxHeight = 0;  // 0: no height limit
    bool wrap = true;
    TextAlignment alignment = TextAlignment::TopLeft;
};

// Lays the text out with the default font at the options' size; std::runtime_error when the
// font cannot be opened.
TextLayout layoutText(const RichText& text, const TextLayoutOptions& options);
// The largest whole pixel size in [minSize, maxSize] whose layout fits the box (minSize when
// none does).
TextLayout layoutBestFit(const RichText& text, TextLayoutOptions options, int minSize, int maxSize);

}  // namespace platform
