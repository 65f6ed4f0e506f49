/*
 * Opens fonts through SDL2_ttf and turns lines of text into widths and images. Font::get is the
 * way in: it looks for the file and size in the engine's FontState and opens the font only on a
 * miss. Each Font owns a Ttf, which pairs one TTF_Init with one TTF_Quit, so fonts can close in
 * any order.
 */
#include "platform/text/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <map>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/ModuleStates.h"

namespace platform {

namespace {
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct FontState {
    std::string file = kDejaVuSans;
    std::map<std::pair<std::string, int>, std::shared_ptr<Font>> fonts;
};
FontState& state() { return currentContext().get<FontState>(); }
}  // namespace

// state() counts on this having put a FontState into the context.
void detail::makeFontState(EngineContext& context) { context.emplace<FontState>(); }
const detail::ModuleStateMaker fontState(detail::StateRank::Font, detail::makeFontState);

struct Font::Ttf {
    TTF_Font* font = nullptr;
    // The font closes first, because the last TTF_Quit shuts the library down.
    ~Ttf() {
        if (font) TTF_CloseFont(font);
        TTF_Quit();
    }
};

// Defined here because the unique_ptr needs the complete Ttf to delete it.
Font::~Font() = default;

std::string Font::defaultFile() { return state().file; }
void Font::setDefaultFile(std::string file) { state().file = std::move(file); }

std::shared_ptr<Font> Font::get(int pixelSize, const std::string& file) {
    // Clamped before the key is made, so sizes 0 and -3 share the entry of size 1.
    if (pixelSize < 1) pixelSize = 1;
    auto key = std::make_pair(file, pixelSize);
    if (auto it = state().fonts.find(key); it != state().fonts.end()) return it->second;
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start the font library: ") + TTF_GetError());
    // From here on the Ttf answers for the TTF_Init above: if the font cannot be opened, the throw
    // destroys it and the count is balanced.
    auto ttf = std::make_unique<Ttf>();
    ttf->font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!ttf->font) throw std::runtime_error(file + ": cannot open the font: " + TTF_GetError());
    auto font = std::shared_ptr<Font>(new Font());
    font->ttf_ = std::move(ttf);
    font->pixelSize_ = pixelSize;
    // Sizes come and go with zoom and best fit; keep the cache from growing without end.
    if (state().fonts.size() > 64) state().fonts.clear();
    state().fonts.emplace(key, font);
    return font;
}

int Font::lineSkip() const { return TTF_FontLineSkip(ttf_->font); }
int Font::height() const { return TTF_FontHeight(ttf_->font); }

bool Font::hasGlyph(char32_t codePoint) const {
    return TTF_GlyphIsProvided32(ttf_->font, static_cast<Uint32>(codePoint)) != 0;
}

int Font::measure(std::string_view text) const {
    if (text.empty()) return 0;
    // SDL_ttf wants a terminated string, which a string_view does not promise.
    std::string s(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(ttf_->font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

Image Font::render(std::string_view text) const {
    if (text.empty()) return {};
    std::string s(text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(ttf_->font, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return {};
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than width * 4, while the image's
    // rows follow each other without gaps.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w)],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace platform
