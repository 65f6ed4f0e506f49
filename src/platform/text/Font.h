#pragma once
// Fonts through SDL2_ttf: DejaVu Sans unless the product names another, opened once per pixel
// size; the cache belongs to the running engine. Frame thread only.

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Image.h"

namespace platform {

class Font {
public:
    // Closes the font.
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The font file at a pixel size (the em height); std::runtime_error naming the file.
    // A pixel size below 1 counts as 1.
    static std::shared_ptr<Font> get(int pixelSize, const std::string& file = defaultFile());
    // The font file texts use unless they name one.
    static std::string defaultFile();
    // Sets that file (the product's font).
    static void setDefaultFile(std::string file);

    // The pixel size it was opened at.
    int pixelSize() const { return pixelSize_; }
    // Distance from one baseline to the next.
    int lineSkip() const;
    // The font's height (ascent plus descent) in pixels.
    int height() const;
    // The font has a glyph of its own for the code point.
    bool hasGlyph(char32_t codePoint) const;
    // Width of a line of UTF-8 text, in pixels.
    int measure(std::string_view text) const;
    // The line in white on transparent; an empty text gives an empty image.
    Image render(std::string_view text) const;

private:
    Font() = default;
    struct Ttf;
    std::unique_ptr<Ttf> ttf_;
    int pixelSize_ = 0;
};

}  // namespace platform
