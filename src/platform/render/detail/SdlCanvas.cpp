#include "platform/render/detail/SdlCanvas.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <cstring>
#include <numbers>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/detail/TurnedPicture.h"

namespace platform {

namespace {

// A texture of a look of the picture (grey, icy): each pixel changed on a copy, then converted
// to the texture's format.
SDL_Texture* makeLookTexture(SDL_Renderer* renderer, std::uint32_t format, const Image& image, Rgba (*look)(Rgba)) {
    SDL_Texture* t = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, image.width(), image.height());
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    std::vector<Rgba> looked = image.pixels();
    for (Rgba& p : looked) p = look(p);
    if (format == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(t, nullptr, looked.data(), image.width() * 4);
        return t;
    }
    // The converted pixels are written whole, so their buffer is not cleared first.
    std::unique_ptr<std::uint32_t[]> converted(new std::uint32_t[looked.size()]);
    SDL_ConvertPixels(image.width(), image.height(), SDL_PIXELFORMAT_RGBA32, looked.data(), image.width() * 4, format,
                      converted.get(), image.width() * 4);
    SDL_UpdateTexture(t, nullptr, converted.get(), image.width() * 4);
    return t;
}

// An opaque texture's plain picture: a streaming texture in the words' own format, so that a
// new picture of the same size (a movie's next frame) is one copy into the texture's memory and
// the texture is made once.
SDL_Texture* makeOpaqueTexture(SDL_Renderer* renderer, const OpaquePixels& pixels) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, pixels.width,
                                       pixels.height);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// Copies the words into a streaming texture of their size.
void writeOpaque(SDL_Texture* t, const OpaquePixels& pixels) {
    void* target = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &target, &pitch) != 0) return;
    const std::size_t row = static_cast<std::size_t>(pixels.width) * 4;
    const auto* from = reinterpret_cast<const std::uint8_t*>(pixels.words.get());
    auto* to = static_cast<std::uint8_t*>(target);
    if (static_cast<std::size_t>(pitch) == row) {
        std::memcpy(to, from, row * static_cast<std::size_t>(pixels.height));
    } else {
        for (int y = 0; y < pixels.height; ++y)
            std::memcpy(to + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch), from + static_cast<std::size_t>(y) * row, row);
    }
    SDL_UnlockTexture(t);
}

bool sameSize(SDL_Texture* t, int width, int height) {
    int w = 0, h = 0;
    return t && SDL_QueryTexture(t, nullptr, nullptr, &w, &h) == 0 && w == width && h == height;
}

// An opaque texture's pixels as an image (the grey and icy looks are made from one).
Image imageOf(const Texture& texture) {
    Image image(texture.width(), texture.height());
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x) image.setPixel(x, y, texture.texel(x, y));
    return image;
}

std::uint8_t byte(float v) { return Color::toByte(v); }

// std::round (halves away from zero) without the library call, for the frame's many positions:
// x minus its truncation is exact, so the result is the same for every float.
float roundHalfAway(float x) {
    if (!(std::fabs(x) < 8388608.0f)) return std::round(x);  // large (already whole) or NaN
    const float t = static_cast<float>(static_cast<std::int32_t>(x));
    const float d = x - t;
    if (d >= 0.5f) return t + 1.0f;
    if (d <= -0.5f) return t - 1.0f;
    return t;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : renderer_(renderer) {
    if (!renderer_) throw std::invalid_argument("no SDL renderer");
    // ARGB is what the GPU renderers take without a conversion per pixel at every draw. The
    // software renderer (every headless frame, every scripted run's screenshots) blends ARGB onto
    // its RGB surface with a blitter of its own for each processor, whose roundings differ by a
    // step at every partly transparent pixel (x86-64 has one in MMX, ARM the plain one): a
    // texture in RGBA byte order takes its one generic blitter on every processor, so a frame is
    // the same bytes on x86-64 as on ARM.
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (software_) textureFormat_ = SDL_PIXELFORMAT_RGBA32;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlCanvas::~SdlCanvas() {
    for (auto& [id, e] : textures_)
        for (SDL_Texture* t : e.variants)
            if (t) SDL_DestroyTexture(t);
    for (const Spare& s : spares_) SDL_DestroyTexture(s.texture);
    if (turned_) SDL_DestroyTexture(turned_);
    if (whiteTexel_) SDL_DestroyTexture(whiteTexel_);
}

void SdlCanvas::release(Entry& e) {
    for (SDL_Texture*& t : e.variants) {
        if (!t) continue;
        modulation_.erase(t);
        if (t == lastModulated_) lastModulated_ = nullptr;
        SDL_DestroyTexture(t);
        t = nullptr;
    }
}

void SdlCanvas::outputSize(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) width = height = 0;
}

SdlCanvas::Entry& SdlCanvas::entryFor(const Texture& texture) {
    if (!lastEntry_ || lastId_ != texture.id()) {
        lastEntry_ = &textures_[texture.id()];
        lastId_ = texture.id();
    }
    Entry& e = *lastEntry_;
    if (e.version != texture.version()) {
        SDL_Texture* kept = nullptr;
        // An opaque texture's new picture of the same size goes into the texture it has.
        if (texture.opaque() && sameSize(e.variants[kPlain], texture.width(), texture.height()) &&
            !e.variants[kGray] && !e.variants[kFrost]) {
            kept = e.variants[kPlain];
            e.variants[kPlain] = nullptr;
            writeOpaque(kept, texture.opaquePixels());
        }
        const int filter = e.filter;
        release(e);
        e = Entry{};
        e.version = texture.version();
        if (kept) {
            e.variants[kPlain] = kept;
            e.filter = filter;
        }
    }
    e.lastUsed = frame_;
    return e;
}

SDL_Texture* SdlCanvas::plainTexture(int width, int height, bool& fresh) {
    fresh = false;
    for (auto it = spares_.begin(); it != spares_.end(); ++it)
        if (it->width == width && it->height == height) {
            SDL_Texture* t = it->texture;
            spares_.erase(it);
            return t;
        }
    fresh = true;
    SDL_Texture* t = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_STATIC, width, height);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

void SdlCanvas::fillRows(SDL_Texture* t, const Image& image, int from, int to) {
    if (to <= from) return;
    const int width = image.width();
    const SDL_Rect rect{0, from, width, to - from};
    const Rgba* rows = image.pixels().data() + static_cast<std::size_t>(from) * static_cast<std::size_t>(width);
    // The software renderer's textures hold the image's own bytes: the rows go in as they are.
    if (textureFormat_ == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(t, &rect, rows, width * 4);
        return;
    }
    // Written whole, so not cleared first.
    converted_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(to - from));
    SDL_ConvertPixels(width, to - from, SDL_PIXELFORMAT_RGBA32, rows, width * 4, textureFormat_, converted_.data(), width * 4);
    SDL_UpdateTexture(t, &rect, converted_.data(), width * 4);
}

SDL_Texture* SdlCanvas::upload(const Texture& texture, Variant variant) {
    Entry& e = entryFor(texture);
    SDL_Texture*& slot = e.variants[variant];
    if (!slot) {
        Rgba (*look)(Rgba) = variant == kGray ? grayPixel : variant == kFrost ? frostedPixel : nullptr;
        if (!texture.opaque()) {
            if (variant == kPlain) {
                bool fresh = false;
                slot = plainTexture(texture.width(), texture.height(), fresh);
                e.rowsFilled = 0;
            } else {
                slot = makeLookTexture(renderer_, textureFormat_, texture.image(), look);
            }
        } else if (variant == kPlain) {
            slot = makeOpaqueTexture(renderer_, texture.opaquePixels());
            if (slot) writeOpaque(slot, texture.opaquePixels());
        } else {
            slot = makeLookTexture(renderer_, textureFormat_, imageOf(texture), look);
        }
        e.filter = -1;
    }
    // A picture still being uploaded ahead is drawn only whole: the rest goes in now.
    if (slot && variant == kPlain && !texture.opaque() && e.rowsFilled < texture.height()) {
        fillRows(slot, texture.image(), e.rowsFilled, texture.height());
        e.rowsFilled = texture.height();
    }
    if (slot && e.filter != static_cast<int>(texture.filter)) {
        e.filter = static_cast<int>(texture.filter);
        for (SDL_Texture* t : e.variants)
            if (t) SDL_SetTextureScaleMode(t, texture.filter == Texture::Filter::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    return slot;
}

void SdlCanvas::prepare(const std::shared_ptr<const Texture>& texture) {
    if (!texture || texture->opaque()) return;
    // A picture let go since the last frame leaves its texture for this one.
    dropLetGo();
    for (const Ahead& a : ahead_)
        if (a.id == texture->id() && a.version == texture->version()) return;
    ahead_.push_back({texture, texture->id(), texture->version(), false});
    // What is left of this frame's budget goes to it at once: a small picture is ready now.
    Ahead& a = ahead_.back();
    while (uploadSpent_ < uploadBudget_ && advance(a, *texture, false)) {
    }
}

bool SdlCanvas::prepared(const Texture& texture) const {
    for (const Ahead& a : ahead_) {
        if (a.id != texture.id() || a.version != texture.version()) continue;
        if (a.done) return true;
        // A draw may have uploaded the rest.
        auto e = textures_.find(a.id);
        return e != textures_.end() && e->second.version == a.version && e->second.variants[kPlain] &&
               e->second.rowsFilled >= texture.height();
    }
    return true;
}

void SdlCanvas::finishPreparing(const Texture& texture) {
    for (Ahead& a : ahead_)
        if (a.id == texture.id() && a.version == texture.version() && !a.done) {
            while (advance(a, texture, true)) {
            }
            return;
        }
}

bool SdlCanvas::advance(Ahead& a, const Texture& texture, bool whole) {
    if (a.done) return false;
    if (texture.version() != a.version) {
        // New pixels: the draw uploads them as it does any texture's.
        a.done = true;
        return false;
    }
    Entry& e = entryFor(texture);
    const int width = texture.width(), height = texture.height();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    SDL_Texture*& slot = e.variants[kPlain];
    if (!slot) {
        bool fresh = false;
        slot = plainTexture(width, height, fresh);
        e.rowsFilled = 0;
        e.filter = -1;
        if (!slot) {
            // Nothing to upload into: the draw tries again, as for any texture, and says why.
            a.done = true;
            return false;
        }
        // Making a texture clears its memory: that counts as much as filling it.
        if (fresh) uploadSpent_ += rowBytes * static_cast<std::size_t>(height);
        if (!whole) return true;
    }
    if (e.rowsFilled < height) {
        int rows = height - e.rowsFilled;
        if (!whole) {
            const std::size_t left = uploadBudget_ > uploadSpent_ ? uploadBudget_ - uploadSpent_ : 0;
            rows = std::clamp(static_cast<int>(std::min<std::size_t>(left / rowBytes, static_cast<std::size_t>(height))), 1, rows);
        }
        fillRows(slot, texture.image(), e.rowsFilled, e.rowsFilled + rows);
        e.rowsFilled += rows;
        uploadSpent_ += rowBytes * static_cast<std::size_t>(rows);
    }
    if (e.rowsFilled >= height) {
        if (e.filter != static_cast<int>(texture.filter)) {
            e.filter = static_cast<int>(texture.filter);
            SDL_SetTextureScaleMode(slot, texture.filter == Texture::Filter::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        }
        a.done = true;
    }
    return true;
}

void SdlCanvas::dropLetGo() {
    std::erase_if(ahead_, [&](const Ahead& a) {
        if (!a.texture.expired()) return false;
        // Its last holder let it go: its texture goes now, not after the purge's wait, and its
        // memory is kept for the next picture of its size.
        if (auto found = textures_.find(a.id); found != textures_.end()) {
            if (lastEntry_ == &found->second) lastEntry_ = nullptr;
            if (found->second.version == a.version) {
                retire(found->second);
            } else {
                release(found->second);
            }
            textures_.erase(found);
        }
        return true;
    });
}

void SdlCanvas::uploadAhead() {
    dropLetGo();
    for (Ahead& a : ahead_) {
        std::shared_ptr<const Texture> texture = a.texture.lock();
        if (!texture) continue;
        // Held, so kept whether drawn or not.
        if (auto found = textures_.find(a.id); found != textures_.end()) found->second.lastUsed = frame_;
        while (uploadSpent_ < uploadBudget_ && advance(a, *texture, false)) {
        }
    }
    uploadSpent_ = 0;
}

void SdlCanvas::retire(Entry& e) {
    SDL_Texture* plain = e.variants[kPlain];
    int w = 0, h = 0;
    constexpr std::size_t kSpares = 2;
    if (plain && SDL_QueryTexture(plain, nullptr, nullptr, &w, &h) == 0 && spares_.size() < kSpares) {
        modulation_.erase(plain);
        if (plain == lastModulated_) lastModulated_ = nullptr;
        SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_BLEND);
        spares_.push_back({plain, w, h, frame_});
        e.variants[kPlain] = nullptr;
    }
    release(e);
}

void SdlCanvas::modulate(SDL_Texture* texture, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    const std::uint32_t packed = (std::uint32_t{r} << 24) | (std::uint32_t{g} << 16) | (std::uint32_t{b} << 8) | a;
    if (texture == lastModulated_ && packed == lastModulation_) return;
    lastModulated_ = texture;
    lastModulation_ = packed;
    auto [it, fresh] = modulation_.try_emplace(texture, packed);
    if (!fresh && it->second == packed) return;
    it->second = packed;
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
}

void SdlCanvas::purge() {
    // Textures not drawn for a while (their sprites are gone or hidden) are given back.
    constexpr std::uint64_t kKeepFrames = 300;
    if (frame_ % 60 != 0) return;
    lastEntry_ = nullptr;
    std::erase_if(spares_, [&](const Spare& s) {
        if (frame_ - s.since <= kKeepFrames) return false;
        SDL_DestroyTexture(s.texture);
        return true;
    });
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            release(it->second);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

bool SdlCanvas::oversized(const SDL_FPoint (&p)[4]) const {
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const SDL_FPoint& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    const double w = static_cast<double>(x1) - x0, h = static_cast<double>(y1) - y0;
    // NaN corners count as oversized: the clipped path drops what it cannot place.
    if (!(w == w) || !(h == h)) return true;
    // Sixteen times the target's area, or a side beyond what a renderer's texture holds.
    const double target = std::max(1.0, static_cast<double>(targetWidth_) * std::max(1, targetHeight_));
    return w > 16384 || h > 16384 || w * h > 16 * target;
}

namespace {

struct ScreenPoint {
    double x, y;
};

// The part of a convex polygon inside a rectangle (Sutherland-Hodgman).
std::vector<ScreenPoint> clipToRect(std::vector<ScreenPoint> poly, const SDL_Rect& clip) {
    using P = ScreenPoint;
    std::vector<P> next;
    const double edges[4] = {static_cast<double>(clip.x), static_cast<double>(clip.x + clip.w),
                             static_cast<double>(clip.y), static_cast<double>(clip.y + clip.h)};
    for (int e = 0; e < 4 && !poly.empty(); ++e) {
        auto value = [&](const P& v) { return e < 2 ? v.x : v.y; };
        auto inside = [&](const P& v) { return (e % 2 == 0) ? value(v) >= edges[e] : value(v) <= edges[e]; };
        next.clear();
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const P& a = poly[i];
            const P& b = poly[(i + 1) % poly.size()];
            const bool ia = inside(a), ib = inside(b);
            if (ia) next.push_back(a);
            if (ia != ib) {
                const double t = (edges[e] - value(a)) / (value(b) - value(a));
                next.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
            }
        }
        poly.swap(next);
    }
    return poly;
}

}  // namespace

void SdlCanvas::drawClipped(SDL_Texture* texture, const SDL_FPoint (&p)[4], const Texture& picture, const Rect& source,
                            Rgba (*look)(Rgba), SDL_Color color) {
    SDL_Rect clip{0, 0, targetWidth_, targetHeight_};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    if (clip.w <= 0 || clip.h <= 0 || source.width <= 0 || source.height <= 0) return;
    for (const SDL_FPoint& q : p)
        if (!(q.x == q.x) || !(q.y == q.y)) return;
    // The quad is p0 + s e1 + t e2 for s, t in [0, 1]: s runs along the picture's rows, t up its
    // columns. Its part inside the clip rectangle is mapped to (s, t).
    const auto poly = clipToRect({{p[0].x, p[0].y}, {p[1].x, p[1].y}, {p[2].x, p[2].y}, {p[3].x, p[3].y}}, clip);
    if (poly.size() < 3) return;
    const double e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y, e2x = p[3].x - p[0].x, e2y = p[3].y - p[0].y;
    const double det = e1x * e2y - e1y * e2x;
    if (std::fabs(det) < 1e-9) return;
    double s0 = 1, s1 = 0, t0 = 1, t1 = 0;
    for (const ScreenPoint& v : poly) {
        const double dx = v.x - p[0].x, dy = v.y - p[0].y;
        const double s = (dx * e2y - dy * e2x) / det, t = (e1x * dy - e1y * dx) / det;
        s0 = std::min(s0, s), s1 = std::max(s1, s), t0 = std::min(t0, t), t1 = std::max(t1, t);
    }
    // Out to whole texels: the software renderer maps a triangle from whole texels only, so a
    // part of one texel would be drawn from the wrong one, or not at all.
    const double w = source.width, h = source.height;
    s0 = std::clamp(std::floor(s0 * w) / w, 0.0, 1.0), s1 = std::clamp(std::ceil(s1 * w) / w, 0.0, 1.0);
    t0 = std::clamp(std::floor(t0 * h) / h, 0.0, 1.0), t1 = std::clamp(std::ceil(t1 * h) / h, 0.0, 1.0);
    if (s1 <= s0 || t1 <= t0) return;
    auto at = [&](double s, double t) { return ScreenPoint{p[0].x + s * e1x + t * e2x, p[0].y + s * e1y + t * e2y}; };
    // A texel larger than the renderer's triangles hold exactly (their corners overflow its
    // fixed-point arithmetic): each texel on the screen is drawn in its own colour instead, clipped
    // to the target. Such texels are few: the target holds only a handful of them.
    constexpr double kLargestTexel = 1024;
    if (std::hypot(e1x, e1y) / w > kLargestTexel || std::hypot(e2x, e2y) / h > kLargestTexel) {
        for (int i = static_cast<int>(std::lround(s0 * w)); i < static_cast<int>(std::lround(s1 * w)); ++i)
            for (int j = static_cast<int>(std::lround(t0 * h)); j < static_cast<int>(std::lround(t1 * h)); ++j) {
                const double a0 = i / w, a1 = (i + 1) / w, b0 = j / h, b1 = (j + 1) / h;
                const auto cell = clipToRect({at(a0, b0), at(a1, b0), at(a1, b1), at(a0, b1)}, clip);
                if (cell.size() < 3) continue;
                Rgba texel = picture.texel(static_cast<int>(source.x) + i, static_cast<int>(source.y + h) - 1 - j);
                if (look) texel = look(texel);
                const SDL_Color c{static_cast<std::uint8_t>(texel.r * color.r / 255), static_cast<std::uint8_t>(texel.g * color.g / 255),
                                  static_cast<std::uint8_t>(texel.b * color.b / 255), static_cast<std::uint8_t>(texel.a * color.a / 255)};
                std::vector<SDL_Vertex> vertices;
                for (const ScreenPoint& q : cell) vertices.push_back({{static_cast<float>(q.x), static_cast<float>(q.y)}, c, {0, 0}});
                std::vector<int> indices;
                for (std::size_t k = 1; k + 1 < cell.size(); ++k) indices.insert(indices.end(), {0, static_cast<int>(k), static_cast<int>(k + 1)});
                SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                                   static_cast<int>(indices.size()));
            }
        return;
    }
    const int textureWidth = picture.width(), textureHeight = picture.height();
    auto corner = [&](double s, double t) {
        const float u = static_cast<float>((source.x + s * w) / textureWidth);
        const float v = static_cast<float>((source.y + h - t * h) / textureHeight);
        return SDL_Vertex{{static_cast<float>(p[0].x + s * e1x + t * e2x), static_cast<float>(p[0].y + s * e1y + t * e2y)},
                          color,
                          {u, v}};
    };
    const SDL_Vertex vertices[4] = {corner(s0, t0), corner(s1, t0), corner(s1, t1), corner(s0, t1)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    modulate(texture, 255, 255, 255, 255);
    SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

void SdlCanvas::drawTurned(const Texture& texture, Variant variant, const SDL_Rect& source, const SDL_FRect& rect,
                           SDL_FPoint rows, bool mirrored, SDL_Color color) {
    // The software renderer would turn and mirror the picture through a surface of its own, in
    // the ARGB order whose blend differs per processor, with its own floating-point placement:
    // the picture is turned here instead, in whole-number arithmetic, into an RGBA picture that
    // is then drawn upright, through the one blend every processor shares.
    SDL_Rect clip{0, 0, targetWidth_, targetHeight_};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    SDL_Rect src{};
    const SDL_Rect whole{0, 0, texture.width(), texture.height()};
    if (!SDL_IntersectRect(&source, &whole, &src)) return;
    // The turn's cosine and sine from the rows' direction by the basic operations only, which
    // round alike everywhere (a library's sine may not).
    const double length = std::sqrt(static_cast<double>(rows.x) * rows.x + static_cast<double>(rows.y) * rows.y);
    if (!(length > 0)) return;
    const detail::Turn turn{rect.x, rect.y, rect.w, rect.h, rows.x / length, rows.y / length, mirrored};
    const detail::PixelBox box = detail::turnedBounds(turn, {clip.x, clip.y, clip.w, clip.h});
    if (box.empty()) return;

    detail::TexelView from{nullptr, 0, {src.x, src.y, src.w, src.h}};
    if (!texture.opaque() && variant == kPlain) {
        from.texels = texture.image().pixels().data();
        from.pitch = texture.width();
    } else {
        // A look, or an opaque texture's words: the source rectangle's texels as the variant shows them.
        Rgba (*look)(Rgba) = variant == kGray ? grayPixel : variant == kFrost ? frostedPixel : nullptr;
        turnTexels_.resize(static_cast<std::size_t>(src.w) * static_cast<std::size_t>(src.h));
        for (int y = 0; y < src.h; ++y)
            for (int x = 0; x < src.w; ++x) {
                const Rgba t = texture.texel(src.x + x, src.y + y);
                turnTexels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(src.w) + static_cast<std::size_t>(x)] =
                    look ? look(t) : t;
            }
        from = {turnTexels_.data(), src.w, {0, 0, src.w, src.h}};
    }

    // One streaming texture holds every turned picture, grown to the largest.
    if (!turned_ || box.w > turnedWidth_ || box.h > turnedHeight_) {
        if (turned_) {
            modulation_.erase(turned_);
            if (lastModulated_ == turned_) lastModulated_ = nullptr;
            SDL_DestroyTexture(turned_);
        }
        turnedWidth_ = std::max(box.w, turnedWidth_);
        turnedHeight_ = std::max(box.h, turnedHeight_);
        turned_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, turnedWidth_,
                                    turnedHeight_);
        if (!turned_) {
            turnedWidth_ = turnedHeight_ = 0;
            return;
        }
        SDL_SetTextureBlendMode(turned_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(turned_, SDL_ScaleModeNearest);
    }
    const SDL_Rect area{0, 0, box.w, box.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(turned_, &area, &pixels, &pitch) != 0) return;
    detail::turnPicture(from, turn, texture.filter != Texture::Filter::Point, box, static_cast<Rgba*>(pixels),
                        pitch / static_cast<int>(sizeof(Rgba)));
    SDL_UnlockTexture(turned_);
    modulate(turned_, color.r, color.g, color.b, color.a);
    const SDL_Rect to{box.x, box.y, box.w, box.h};
    SDL_RenderCopy(renderer_, turned_, &area, &to);
}

SDL_FPoint SdlCanvas::toSdl(Vec3 world) const {
    return {offsetX_ + (world.x - eyeX_) * scaleX_, offsetY_ + (world.y - eyeY_) * scaleY_};
}

void SdlCanvas::drawFrame() {
    ++frame_;
    int width = 0, height = 0;
    outputSize(width, height);
    targetHeight_ = height;
    targetWidth_ = width;
    SDL_RenderSetClipRect(renderer_, nullptr);
    std::vector<Camera*> cameras;
    if (Engine::exists()) cameras = Camera::active();
    // Outside the viewports the screen is black (the bars); a first camera that fills the
    // screen with an opaque background clears it instead.
    const bool covered = !cameras.empty() && cameras.front()->backgroundColor.a >= 1 &&
                         cameras.front()->pixelRect() == Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
    if (!covered) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    if (!Engine::exists()) return;

    if (!cameras.empty()) {
        // A copy into a kept list: a renderer made while drawing does not move what is walked.
        const auto& order = Renderer::inDrawOrder();
        drawList_.assign(order.begin(), order.end());
        const auto& renderers = drawList_;
        for (Camera* cam : cameras) {
            camera_ = cam;
            pixelsPerUnit_ = cam->pixelsPerUnit();
            Rect r = cam->pixelRect();
            // The same mapping as the camera's worldToScreenPoint, with SDL's rows from the top.
            const float halfH = cam->orthographicSize, halfW = cam->orthographicSize * cam->aspect();
            const Vec3 eye = cam->transform().position();
            eyeX_ = eye.x;
            eyeY_ = eye.y;
            scaleX_ = halfW > 0 ? r.width / (2 * halfW) : 0;
            scaleY_ = halfH > 0 ? -r.height / (2 * halfH) : 0;
            offsetX_ = r.x + r.width * 0.5f;
            offsetY_ = static_cast<float>(height) - (r.y + r.height * 0.5f);
            // The viewport in whole pixels, SDL's rows counted from the top.
            int x0 = static_cast<int>(std::lround(r.x)), x1 = static_cast<int>(std::lround(r.x + r.width));
            int y0 = static_cast<int>(std::lround(r.y)), y1 = static_cast<int>(std::lround(r.y + r.height));
            SDL_Rect clip{x0, height - y1, x1 - x0, y1 - y0};
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(renderer_, &clip);
            const Color& bg = cam->backgroundColor;
            SDL_SetRenderDrawColor(renderer_, byte(bg.r), byte(bg.g), byte(bg.b), byte(bg.a));
            if (bg.a >= 1 && clip.x == 0 && clip.y == 0 && clip.w == width && clip.h == height) {
                // A full-screen opaque background is the clear itself.
                SDL_RenderClear(renderer_);
            } else {
                // An opaque background replaces what is there, which needs no blending.
                if (bg.a >= 1) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_RenderFillRect(renderer_, &clip);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            }
            for (Renderer* renderer : renderers) {
                // A renderer that fails is logged and skipped for this frame.
                try {
                    renderer->draw(*this);
                } catch (...) {
                    Log::exception(std::current_exception(), renderer->typeName());
                }
            }
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        camera_ = nullptr;
    }
    drawOverlays(width, height);
    purge();
}

void SdlCanvas::drawOverlays(int width, int height) {
    // Systems that draw over the cameras' pictures (the interface's screen canvases) draw in
    // screen pixels, y up.
    Engine& engine = Engine::current();
    auto* overlay = engine.system<ScreenOverlay>();
    if (!overlay) return;
    eyeX_ = eyeY_ = 0;
    scaleX_ = 1;
    scaleY_ = -1;
    offsetX_ = 0;
    offsetY_ = static_cast<float>(height);
    pixelsPerUnit_ = 1;
    (void)width;
    try {
        overlay->drawOverlay(*this);
    } catch (...) {
        Log::exception(std::current_exception(), "screen overlay");
    }
}

void SdlCanvas::drawQuad(const Texture& texture, const Rect& source, const std::array<Vec3, 4>& corners, Color color,
                         QuadLook look) {
    const float gray = std::clamp(look.gray, 0.0f, 1.0f), frost = std::clamp(look.frost, 0.0f, 1.0f);
    // Each look is a picture of its own drawn over the one below at the look's share: for opaque
    // pixels exactly the blend. A look at full share hides what lies under it.
    const bool plainShows = gray < 1 && frost < 1, grayShows = gray > 0 && frost < 1, frostShows = frost > 0;
    SDL_Texture* plain = plainShows ? upload(texture, kPlain) : nullptr;
    SDL_Texture* grey = grayShows ? upload(texture, kGray) : nullptr;
    SDL_Texture* icy = frostShows ? upload(texture, kFrost) : nullptr;
    if ((plainShows && !plain) || (grayShows && !grey) || (frostShows && !icy)) return;
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i) p[i] = toSdl(corners[static_cast<std::size_t>(i)]);
    SDL_FPoint e1{p[1].x - p[0].x, p[1].y - p[0].y}, e2{p[3].x - p[0].x, p[3].y - p[0].y};
    // Most sprites stand upright: their edges lie along the screen's axes.
    const bool upright = e1.y == 0 && e2.x == 0 && e1.x > 0 && e2.y < 0;
    float len1 = upright ? e1.x : std::hypot(e1.x, e1.y), len2 = upright ? -e2.y : std::hypot(e2.x, e2.y);
    if (len1 < 1e-4f || len2 < 1e-4f) return;
    const std::uint8_t r = byte(color.r), g = byte(color.g), b = byte(color.b);
    const float alpha = std::clamp(color.a, 0.0f, 1.0f);
    struct Pass {
        SDL_Texture* texture;
        float alpha;
    };
    const Pass passes[3] = {{plain, alpha}, {grey, plain ? alpha * gray : alpha}, {icy, plain || grey ? alpha * frost : alpha}};

    const bool rectangular = upright || (std::fabs(e1.x * e2.x + e1.y * e2.y) <= 1e-3f * len1 * len2 &&
                                         std::fabs(p[0].x + e1.x + e2.x - p[2].x) < 0.05f &&
                                         std::fabs(p[0].y + e1.y + e2.y - p[2].y) < 0.05f);
    SDL_Rect src{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
                 static_cast<int>(source.height)};
    const bool huge = oversized(p);
    for (const Pass& pass : passes) {
        if (!pass.texture || pass.alpha <= 0) continue;
        // An opaque picture at full strength covers what lies under it: copied, not blended (the
        // software renderer's blend is several times slower than its copy).
        if (pass.texture == plain && texture.opaque())
            SDL_SetTextureBlendMode(plain, byte(pass.alpha) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (huge) {
            drawClipped(pass.texture, p, texture, source,
                        pass.texture == grey ? grayPixel : pass.texture == icy ? frostedPixel : nullptr,
                        SDL_Color{r, g, b, byte(pass.alpha)});
        } else if (rectangular) {
            modulate(pass.texture, r, g, b, byte(pass.alpha));
            float cx = p[0].x + (e1.x + e2.x) * 0.5f, cy = p[0].y + (e1.y + e2.y) * 0.5f;
            // Whole pixels: a picture drawn at its own size is then copied, not resampled.
            const float w = roundHalfAway(len1), h = roundHalfAway(len2);
            SDL_FRect dst{roundHalfAway(cx - w * 0.5f), roundHalfAway(cy - h * 0.5f), w, h};
            double angle = upright ? 0.0 : std::atan2(e1.y, e1.x) * 180.0 / std::numbers::pi;
            // Upright, e2 points up the screen (negative SDL y); the other way is a mirror image.
            bool mirrored = !upright && e1.x * e2.y - e1.y * e2.x > 0;
            if (std::fabs(angle) < 1e-3 && !mirrored) {
                SDL_RenderCopyF(renderer_, pass.texture, &src, &dst);
            } else if (software_) {
                drawTurned(texture, pass.texture == grey ? kGray : pass.texture == icy ? kFrost : kPlain, src, dst, e1,
                           mirrored, SDL_Color{r, g, b, byte(pass.alpha)});
            } else {
                SDL_RenderCopyExF(renderer_, pass.texture, &src, &dst, angle, nullptr,
                                  mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
            }
        } else {
            modulate(pass.texture, 255, 255, 255, 255);
            const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
            const float u0 = source.x / tw, u1 = (source.x + source.width) / tw;
            const float v0 = source.y / th, v1 = (source.y + source.height) / th;
            SDL_Color c{r, g, b, byte(pass.alpha)};
            SDL_Vertex v[4] = {{p[0], c, {u0, v1}}, {p[1], c, {u1, v1}}, {p[2], c, {u1, v0}}, {p[3], c, {u0, v0}}};
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(renderer_, pass.texture, v, 4, indices, 6);
        }
    }
}

void SdlCanvas::drawUprightSprites(const Texture& texture, const Rect& source, float aspect, std::size_t count,
                                   const float* x, const float* y, const float* size, const Color* colors) {
    if (count == 0) return;
    SDL_Texture* plain = upload(texture, kPlain);
    if (!plain) return;
    SDL_Rect src{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
                 static_cast<int>(source.height)};
    // The upright case of drawQuad without its corners, rounded the same way.
    const float sx = std::fabs(scaleX_), sy = std::fabs(scaleY_) * aspect;
    for (std::size_t i = 0; i < count; ++i) {
        const Color& c = colors[i];
        if (c.a <= 0 || size[i] <= 0) continue;
        const float w = roundHalfAway(size[i] * sx), h = roundHalfAway(size[i] * sy);
        if (w < 1e-4f || h < 1e-4f) continue;
        const float cx = offsetX_ + (x[i] - eyeX_) * scaleX_, cy = offsetY_ + (y[i] - eyeY_) * scaleY_;
        SDL_FRect dst{roundHalfAway(cx - w * 0.5f), roundHalfAway(cy - h * 0.5f), w, h};
        const SDL_FPoint corners[4] = {{dst.x, dst.y + dst.h}, {dst.x + dst.w, dst.y + dst.h}, {dst.x + dst.w, dst.y}, {dst.x, dst.y}};
        if (oversized(corners)) {
            drawClipped(plain, corners, texture, source, nullptr,
                        SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(std::min(c.a, 1.0f))});
            continue;
        }
        modulate(plain, byte(c.r), byte(c.g), byte(c.b), byte(std::min(c.a, 1.0f)));
        SDL_RenderCopyF(renderer_, plain, &src, &dst);
    }
}

void SdlCanvas::drawTriangles(const std::vector<Vec3>& vertices, Color color) {
    if (vertices.size() < 3) return;
    SDL_Color c{byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    // The software renderer blends a partly transparent fill through an ARGB surface of its own,
    // with the blitter of each processor; filled from one white RGBA texel instead, the triangles
    // take the blend every processor shares (an opaque fill is a plain copy either way).
    SDL_Texture* texel = software_ && c.a < 255 ? whiteTexel() : nullptr;
    std::vector<SDL_Vertex> v;
    v.reserve(vertices.size());
    for (auto& p : vertices) v.push_back({toSdl(p), c, {0.5f, 0.5f}});
    SDL_RenderGeometry(renderer_, texel, v.data(), static_cast<int>(v.size() / 3 * 3), nullptr, 0);
}

SDL_Texture* SdlCanvas::whiteTexel() {
    if (!whiteTexel_) {
        whiteTexel_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (!whiteTexel_) return nullptr;
        const std::uint32_t white = 0xFFFFFFFFu;
        SDL_UpdateTexture(whiteTexel_, nullptr, &white, 4);
        SDL_SetTextureBlendMode(whiteTexel_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(whiteTexel_, SDL_ScaleModeNearest);
    }
    return whiteTexel_;
}

Image SdlCanvas::readPixels() const {
    int width = 0, height = 0;
    outputSize(width, height);
    Image image(width, height);
    if (width == 0 || height == 0) return image;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels().data(), width * 4) != 0)
        throw std::runtime_error(std::string("cannot read the frame: ") + SDL_GetError());
    // The frame is opaque whatever was blended into it.
    for (Rgba& p : image.pixels()) p.a = 255;
    return image;
}

}  // namespace platform
