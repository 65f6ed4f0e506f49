#pragma once
// Where frames go: the window, or an offscreen surface. A display is an engine system: it
// starts the frame's input and draws the frame at the render phase. Both kinds draw the same
// picture and both can capture it.

#include <filesystem>
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/device/Screen.h"
#include "platform/render/Image.h"

namespace platform {

class SdlCanvas;
class Texture;

// Every member: frame thread only.
class Display : public EngineSystem, public Screen::Host {
public:
    ~Display() override;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The current engine's display, or none.
    static Display* current();

    // The drawing surface's width in pixels.
    int width() const;
    // The drawing surface's height in pixels.
    int height() const;

    // The frame's start: applies the posted input (and pumps the window's events).
    void pollInput() override;
    // Draws the frame (when drawing every frame) and presents it.
    void render() override;
    // Draws the current state of the scene and returns the picture.
    Image capture();
    // Writes capture() as a PNG; std::runtime_error naming the file when it cannot.
    void saveScreenshot(const std::filesystem::path& file);

    // When off, frames are drawn only for captures (fast deterministic tests).
    void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    // How many frames have been drawn.
    std::uint64_t framesDrawn() const { return framesDrawn_; }

    // Uploads a texture's picture ahead of its first draw, a band of rows each frame (whether or
    // not the frame is drawn), so that a large picture stalls no frame. What is left of the
    // frame's budget goes to it at once: a small picture is uploaded before this returns.
    void prepare(const std::shared_ptr<const Texture>& texture);
    // Whether nothing of the texture is left to upload ahead (true for one never prepared).
    bool prepared(const Texture& texture) const;
    // Uploads what is left of it now.
    void finishPreparing(const Texture& texture);
    // The bytes uploaded ahead in one frame (8 MiB unless set; at least one row of a picture).
    void setUploadBudget(std::size_t bytesPerFrame);

protected:
    Display();
    void setCanvas(std::unique_ptr<SdlCanvas> canvas);
    SdlCanvas* canvas() const { return canvas_.get(); }
    // Shows what was drawn (the window flips its buffers).
    virtual void present() {}
    virtual void pumpEvents() {}

private:
    std::unique_ptr<SdlCanvas> canvas_;
    bool drawEveryFrame_ = true;
    std::size_t uploadBudget_ = std::size_t{8} << 20;
    std::uint64_t framesDrawn_ = 0;
};

}  // namespace platform
