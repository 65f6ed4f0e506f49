/*
 * Opens one SDL window with a renderer, clears it to black each time render runs, and turns SDL's
 * quit event into the flag quitRequested returns. The constructor starts the video and event
 * subsystems, and the destructor releases them last.
 */
#include "platform/device/Window.h"

#include <SDL.h>

#include <stdexcept>

namespace platform {

struct Window::Sdl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

Window::Window(const std::string& title, int width, int height) : sdl_(std::make_unique<Sdl>()) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
    sdl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_RESIZABLE);
    if (!sdl_->window) {
        // Copied first, since later SDL calls may replace the message. The subsystems are released
        // here because a throwing constructor never runs the destructor.
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open a window: " + error);
    }
    sdl_->renderer = SDL_CreateRenderer(sdl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Falls back to software drawing; if that fails too, the window stays open and render does
    // nothing.
    if (!sdl_->renderer) sdl_->renderer = SDL_CreateRenderer(sdl_->window, -1, SDL_RENDERER_SOFTWARE);
}

Window::~Window() {
    if (sdl_->renderer) SDL_DestroyRenderer(sdl_->renderer);
    if (sdl_->window) SDL_DestroyWindow(sdl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::pollInput() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT) closed_ = true;
}

void Window::render() {
    if (!sdl_->renderer) return;
    SDL_SetRenderDrawColor(sdl_->renderer, 0, 0, 0, 255);
    SDL_RenderClear(sdl_->renderer);
    SDL_RenderPresent(sdl_->renderer);
}

}  // namespace platform
