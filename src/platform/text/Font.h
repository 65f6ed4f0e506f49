#pragma once
// Fonts through SDL2_ttf: DejaVu Sans unless the product names another, opened once per pixel
// size. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Image.h"

namespace platform {

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The font file at a pixel size (the em height); std::runtime_error naming the file.
    static std::shared_ptr<Font> get(int pixelSize, const std::string& file = defaultFile());
    static std::string defaultFile();
    static void setDefaultFile(std::string file);

    int pixelSize() const { return pixelSize_; }
    // Distance from one baseline to the next.
    int lineSkip() const;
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
