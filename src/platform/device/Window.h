#pragma once
// The application window: opened with SDL, it takes the platform's events each frame and
// presents a frame. Closing it ends the program.

#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"

namespace platform {

class Window final : public EngineSystem {
public:
    // std::runtime_error when no window can be opened.
    Window(const std::string& title, int width, int height);
    ~Window() override;

    void pollInput() override;
    void render() override;
    bool quitRequested() const override { return closed_; }

private:
    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
    bool closed_ = false;
};

}  // namespace platform
