/*
 * Turns text into placed lines and link boxes. RichText::parse strips the link tags and records
 * byte ranges in the plain text; layoutText breaks that text into spans, measures and aligns them,
 * and maps the link ranges onto the lines. Those byte offsets tie the steps together, so a line's
 * text must stay an exact slice of the plain text. layoutBestFit repeats the layout at several
 * sizes, and linkAt searches the finished boxes.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>

#include "platform/text/Font.h"

namespace platform {

RichText RichText::parse(const std::string& text) {
    static const std::string kOpen = "<link=\"", kClose = "</link>";
    RichText out;
    out.plain.reserve(text.size());
    std::optional<Link> open;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, kOpen.size(), kOpen) == 0) {
            std::size_t idEnd = text.find("\">", i + kOpen.size());
            if (idEnd != std::string::npos) {
                // Links do not nest: a new opening tag ends the open link here, at the current
                // length of the plain text.
                if (open) {
                    open->end = out.plain.size();
                    out.links.push_back(*open);
                }
                // Offsets count plain bytes, without tags. For "a", an opening tag with id x,
                // "bc", a closing tag and "d", plain is "abcd" and the link covers bytes 1 up to
                // but not including 3.
                open = Link{text.substr(i + kOpen.size(), idEnd - i - kOpen.size()), out.plain.size(), 0};
                i = idEnd + 2;
                continue;
            }
        }
        // A closing tag with no link open fails this test and is kept as ordinary text.
        if (open && text.compare(i, kClose.size(), kClose) == 0) {
            open->end = out.plain.size();
            out.links.push_back(*open);
            open.reset();
            i += kClose.size();
            continue;
        }
        out.plain += text[i++];
    }
    if (open) {  // an unclosed link runs to the end
        open->end = out.plain.size();
        out.links.push_back(*open);
    }
    return out;
}

// Edges count as inside, so where two boxes touch the earlier one wins.
std::optional<std::string> TextLayout::linkAt(float x, float y) const {
    for (auto& b : links)
        if (x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1) return b.id;
    return std::nullopt;
}

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t'; }

// Steps over UTF-8 continuation bytes (binary 10xxxxxx), so a cut never falls inside a character.
std::size_t nextChar(const std::string& s, std::size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

struct Span {
    std::size_t begin, end;
};

// Fills each line greedily, word by word, and returns at least one span even for empty text. With
// 10-pixel characters and a box of 70, "aaa bbb ccc" takes "aaa bbb" (70 fits), overflows at 110,
// and gives spans 0 to 7 and 8 to 11.
std::vector<Span> breakLines(const std::string& plain, const Font& font, float boxWidth, bool wrap) {
    std::vector<Span> lines;
    std::size_t p = 0;
    while (true) {
        std::size_t e = plain.find_first_of("\r\n", p);
        std::size_t paraEnd = e == std::string::npos ? plain.size() : e;
        if (!wrap || boxWidth <= 0) {
            lines.push_back({p, paraEnd});
        } else {
            std::size_t lineStart = p, i = p;
            auto width = [&](std::size_t a, std::size_t b) {
                return static_cast<float>(font.measure(std::string_view(plain).substr(a, b - a)));
            };
            // Blanks at the end of a line are left out of its width, so they neither force a break
            // nor shift aligned text.
            auto trimmedEnd = [&](std::size_t a, std::size_t b) {
                while (b > a && isSpace(plain[b - 1])) --b;
                return b;
            };
            while (i < paraEnd) {
                // w is the end of the next word including the blanks before it; i is the end of
                // what is known to fit.
                std::size_t w = i;
                while (w < paraEnd && isSpace(plain[w])) ++w;
                while (w < paraEnd && !isSpace(plain[w])) ++w;
                if (width(lineStart, trimmedEnd(lineStart, w)) <= boxWidth) {
                    i = w;
                    continue;
                }
                // The line already holds a word, so it ends there and the overflowing word is
                // tried again on a new line, without its leading blanks.
                if (trimmedEnd(lineStart, i) > lineStart) {
                    lines.push_back({lineStart, trimmedEnd(lineStart, i)});
                    while (i < paraEnd && isSpace(plain[i])) ++i;
                    lineStart = i;
                    continue;
                }
                // A word longer than the box is broken between characters.
                std::size_t cut = nextChar(plain, lineStart);
                while (cut < w && width(lineStart, nextChar(plain, cut)) <= boxWidth) cut = nextChar(plain, cut);
                lines.push_back({lineStart, cut});
                lineStart = i = cut;
            }
            // An empty paragraph still gives an empty line and so keeps its height. When a cut
            // word ended exactly at the paragraph's end, nothing is left and no extra line is
            // added.
            if (lineStart < paraEnd || lineStart == p) lines.push_back({lineStart, trimmedEnd(lineStart, paraEnd)});
        }
        if (e == std::string::npos) break;
        p = e + ((plain[e] == '\r' && e + 1 < plain.size() && plain[e + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

}  // namespace

TextLayout layoutText(const RichText& text, const TextLayoutOptions& options) {
    auto font = Font::get(options.pixelSize);
    TextLayout layout;
    layout.pixelSize = font->pixelSize();
    layout.lineHeight = static_cast<float>(font->lineSkip());
    auto spans = breakLines(text.plain, *font, options.boxWidth, options.wrap);
    for (auto& s : spans) {
        TextLayout::Line line;
        line.begin = s.begin;
        line.text = text.plain.substr(s.begin, s.end - s.begin);
        line.width = static_cast<float>(font->measure(line.text));
        layout.contentWidth = std::max(layout.contentWidth, line.width);
        layout.lines.push_back(std::move(line));
    }
    layout.contentHeight = layout.lineHeight * static_cast<float>(layout.lines.size());
    // Without a box the content's own size stands in, so lines align against the widest one and
    // that direction always fits.
    const float boxW = options.boxWidth > 0 ? options.boxWidth : layout.contentWidth;
    const float boxH = options.boxHeight > 0 ? options.boxHeight : layout.contentHeight;
    layout.fits = layout.contentWidth <= boxW + 0.5f && layout.contentHeight <= boxH + 0.5f;

    // Relies on the enum listing its values row by row: Right is 5, so column 2 and row 1.
    const int column = static_cast<int>(options.alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(options.alignment) / 3;     // 0 top, 1 middle, 2 bottom
    // Content taller than the box gives a negative top: 140 in a box of 100 starts at -20 in the
    // middle rows and at -40 in the bottom ones.
    float top = row == 0 ? 0 : row == 1 ? (boxH - layout.contentHeight) * 0.5f : boxH - layout.contentHeight;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        auto& line = layout.lines[i];
        line.x = column == 0 ? 0 : column == 1 ? (boxW - line.width) * 0.5f : boxW - line.width;
        line.y = top + layout.lineHeight * static_cast<float>(i);
    }
    for (auto& link : text.links) {
        for (auto& line : layout.lines) {
            std::size_t lb = line.begin, le = line.begin + line.text.size();
            std::size_t a = std::max(link.begin, lb), b = std::min(link.end, le);
            if (a >= b) continue;
            float x0 = line.x + static_cast<float>(font->measure(std::string_view(line.text).substr(0, a - lb)));
            float x1 = line.x + static_cast<float>(font->measure(std::string_view(line.text).substr(0, b - lb)));
            layout.links.push_back({link.id, x0, line.y, x1, line.y + layout.lineHeight});
        }
    }
    return layout;
}

// A binary search, which takes it that if a size fits, smaller ones do too. From 10 to 20 with 16
// the largest that fits, it lays out 10, 15, 18, 16 and 17. The minimum is laid out first and kept
// even if it does not fit.
TextLayout layoutBestFit(const RichText& text, TextLayoutOptions options, int minSize, int maxSize) {
    minSize = std::max(1, minSize);
    maxSize = std::max(minSize, maxSize);
    options.pixelSize = minSize;
    TextLayout best = layoutText(text, options);
    int lo = minSize + 1, hi = maxSize;
    while (lo <= hi) {
        int mid = lo + (hi - lo) / 2;
        options.pixelSize = mid;
        TextLayout candidate = layoutText(text, options);
        if (candidate.fits) {
            best = std::move(candidate);
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace platform
