#pragma once
// The drawing of a frame onto an SDL renderer, shared by the window and the offscreen
// display. Internal to the engine: only .cpp files include it.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawContext.h"
#include "platform/render/Image.h"

namespace platform {

class Renderer;

class SdlCanvas final : public DrawContext {
public:
    // Does not own the renderer; frees its textures before the renderer goes.
    explicit SdlCanvas(SDL_Renderer* renderer);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    void outputSize(int& width, int& height) const;
    // Clears to black, then draws every camera's view of the visible renderers.
    void drawFrame();
    // What the renderer's target holds now.
    Image readPixels() const;

    void drawQuad(const Texture& texture, const Rect& source, const std::array<Vec3, 4>& corners, Color color,
                  QuadLook look) override;
    void drawUprightSprites(const Texture& texture, const Rect& source, float aspect, std::size_t count, const float* x,
                            const float* y, const float* size, const Color* colors) override;
    void drawTriangles(const std::vector<Vec3>& vertices, Color color) override;
    const Camera& camera() const override { return *camera_; }
    float pixelsPerUnit() const override { return pixelsPerUnit_; }

    // Uploads ahead of a texture's first draw (the magazine's spreads): its plain picture is
    // made and filled a band of rows at a time, within the frame's upload budget, so that no
    // frame pays for a whole large picture. Its texture goes as soon as the last holder of the
    // texture lets it go. An opaque texture (drawn from its words) needs nothing ahead.
    void prepare(const std::shared_ptr<const Texture>& texture);
    // Whether nothing of the texture's plain picture is left to upload ahead.
    bool prepared(const Texture& texture) const;
    // Uploads what is left of it now.
    void finishPreparing(const Texture& texture);
    // The frame's share of the uploads ahead; the next frame's budget starts after it.
    void uploadAhead();
    // The bytes of pictures uploaded ahead in one frame (at least one band of rows each frame).
    void setUploadBudget(std::size_t bytesPerFrame) { uploadBudget_ = bytesPerFrame; }

private:
    // The pictures a texture is drawn from: as it is, grey, icy.
    enum Variant { kPlain, kGray, kFrost, kVariants };
    struct Entry {
        SDL_Texture* variants[kVariants] = {};
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
        int filter = -1;
        // Rows of the plain picture filled so far, from the top; the variant is drawn only once
        // they are all of them.
        int rowsFilled = 0;
    };
    // A texture uploaded ahead; `texture` expires with the last holder of it.
    struct Ahead {
        std::weak_ptr<const Texture> texture;
        std::uint64_t id = 0;
        std::uint64_t version = 0;
        bool done = false;
    };
    // A plain texture whose picture went, kept for the next picture of its size (a spread
    // replaces a spread): neither made nor cleared again.
    struct Spare {
        SDL_Texture* texture;
        int width, height;
        std::uint64_t since;
    };
    // Sets a texture's colour and alpha modulation only when they change.
    void modulate(SDL_Texture* texture, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    std::unordered_map<SDL_Texture*, std::uint32_t> modulation_;
    // The texture modulated last and how: a run of sprites of one picture and colour skips the map.
    SDL_Texture* lastModulated_ = nullptr;
    std::uint32_t lastModulation_ = 0;
    SDL_Texture* upload(const Texture& texture, Variant variant);
    // The entry of the texture's current pixels (a new version drops the old textures).
    Entry& entryFor(const Texture& texture);
    // A plain texture of the picture's size, from the spares or made afresh (then `fresh`).
    SDL_Texture* plainTexture(int width, int height, bool& fresh);
    // Fills rows [from, to) of a plain texture from the image, converted to the texture's format
    // when it is not the image's own.
    void fillRows(SDL_Texture* texture, const Image& image, int from, int to);
    // Does one step of the texture's upload ahead (makes its texture, or fills a band) within
    // the budget left; false when it had nothing left to do.
    bool advance(Ahead& ahead, const Texture& texture, bool whole);
    void release(Entry& entry);
    // Frees the textures of the pictures uploaded ahead whose last holder let them go.
    void dropLetGo();
    // Releases the entry, keeping its plain texture as a spare.
    void retire(Entry& entry);
    SDL_FPoint toSdl(Vec3 world) const;
    void purge();
    void drawOverlays(int width, int height);
    // Whether a quad with these screen corners is so much larger than the target that the
    // renderer must not be handed it whole (the software renderer scales into a buffer the
    // size of the whole quad: gigabytes for a dim scaled to cover any screen).
    bool oversized(const SDL_FPoint (&p)[4]) const;
    // Draws only the part of the quad (corners p: the picture's bottom left, bottom right, top
    // right, top left; `source` in texels) that covers the clip rectangle, out to whole texels,
    // as triangles: the memory it takes is bounded by the target's size and one texel.
    // `look` is the variant's change of each pixel (grey, frost), applied to a texel drawn in its
    // own colour.
    void drawClipped(SDL_Texture* texture, const SDL_FPoint (&p)[4], const Texture& picture, const Rect& source,
                     Rgba (*look)(Rgba), SDL_Color color);

    // Draws the picture in the upright rectangle `rect` turned as its rows run along `rows` (and
    // mirrored top to bottom first): on the software renderer, whose own turn rounds differently
    // on each processor.
    void drawTurned(const Texture& texture, Variant variant, const SDL_Rect& source, const SDL_FRect& rect,
                    SDL_FPoint rows, bool mirrored, SDL_Color color);

    SDL_Renderer* renderer_;
    bool software_ = false;
    // The turned pictures' texture (grown to the largest so far) and the texels of a look's turn.
    SDL_Texture* turned_ = nullptr;
    int turnedWidth_ = 0, turnedHeight_ = 0;
    std::vector<Rgba> turnTexels_;
    // One white RGBA texel that partly transparent fills are drawn from on the software renderer.
    SDL_Texture* whiteTexel();
    SDL_Texture* whiteTexel_ = nullptr;
    // The pixel format of the textures made for the renderer (see the constructor).
    std::uint32_t textureFormat_ = SDL_PIXELFORMAT_ARGB8888;
    std::unordered_map<std::uint64_t, Entry> textures_;
    // The entry drawn last: runs of one texture (a sheet, many copies of a sprite) skip the map.
    std::uint64_t lastId_ = 0;
    Entry* lastEntry_ = nullptr;
    std::uint64_t frame_ = 0;
    std::vector<Renderer*> drawList_;  // this frame's renderers in draw order
    std::vector<Ahead> ahead_;
    std::vector<Spare> spares_;
    std::vector<std::uint32_t> converted_;  // a band of rows in the texture's format
    std::size_t uploadBudget_ = std::size_t{8} << 20;
    std::size_t uploadSpent_ = 0;  // this frame's bytes uploaded ahead
    const Camera* camera_ = nullptr;
    // The camera's world-to-SDL mapping for this frame: sdl = offset + (world - eye) * scale.
    float offsetX_ = 0, offsetY_ = 0, scaleX_ = 1, scaleY_ = 1, eyeX_ = 0, eyeY_ = 0;
    float pixelsPerUnit_ = 1;
    int targetHeight_ = 0;
    int targetWidth_ = 0;
};

}  // namespace platform
