#include "platform/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/render/detail/SdlCanvas.h"

namespace platform {

namespace {

KeyCode fromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
    static const std::unordered_map<SDL_Keycode, KeyCode> table = {
        {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_TAB, KeyCode::Tab}, {SDLK_CLEAR, KeyCode::Clear},
        {SDLK_RETURN, KeyCode::Return}, {SDLK_PAUSE, KeyCode::Pause}, {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_SPACE, KeyCode::Space}, {SDLK_QUOTE, KeyCode::Quote}, {SDLK_COMMA, KeyCode::Comma},
        {SDLK_MINUS, KeyCode::Minus}, {SDLK_PERIOD, KeyCode::Period}, {SDLK_SLASH, KeyCode::Slash},
        {SDLK_SEMICOLON, KeyCode::Semicolon}, {SDLK_EQUALS, KeyCode::Equals}, {SDLK_LEFTBRACKET, KeyCode::LeftBracket},
        {SDLK_BACKSLASH, KeyCode::Backslash}, {SDLK_RIGHTBRACKET, KeyCode::RightBracket},
        {SDLK_BACKQUOTE, KeyCode::BackQuote}, {SDLK_DELETE, KeyCode::Delete}, {SDLK_KP_0, KeyCode::Keypad0},
        {SDLK_KP_PERIOD, KeyCode::KeypadPeriod}, {SDLK_KP_DIVIDE, KeyCode::KeypadDivide},
        {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply}, {SDLK_KP_MINUS, KeyCode::KeypadMinus},
        {SDLK_KP_PLUS, KeyCode::KeypadPlus}, {SDLK_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_KP_EQUALS, KeyCode::KeypadEquals}, {SDLK_UP, KeyCode::UpArrow}, {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_RIGHT, KeyCode::RightArrow}, {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_INSERT, KeyCode::Insert},
        {SDLK_HOME, KeyCode::Home}, {SDLK_END, KeyCode::End}, {SDLK_PAGEUP, KeyCode::PageUp},
        {SDLK_PAGEDOWN, KeyCode::PageDown}, {SDLK_NUMLOCKCLEAR, KeyCode::Numlock}, {SDLK_CAPSLOCK, KeyCode::CapsLock},
        {SDLK_SCROLLLOCK, KeyCode::ScrollLock}, {SDLK_RSHIFT, KeyCode::RightShift}, {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RCTRL, KeyCode::RightControl}, {SDLK_LCTRL, KeyCode::LeftControl}, {SDLK_RALT, KeyCode::RightAlt},
        {SDLK_LALT, KeyCode::LeftAlt}, {SDLK_RGUI, KeyCode::RightCommand}, {SDLK_LGUI, KeyCode::LeftCommand},
        {SDLK_MENU, KeyCode::Menu}, {SDLK_PRINTSCREEN, KeyCode::Print}};
    auto it = table.find(k);
    return it == table.end() ? KeyCode::None : it->second;
}

int fromSdlButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

struct Window::Sdl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    int windowedWidth = 0, windowedHeight = 0;  // the window's size before full screen
    // Events held back to later frames: input is read as "went down this frame", so keys typed
    // one after the other faster than a slow frame would be merged (the same key twice) or
    // reordered (the readers look at keys in their own order) if one frame took them all.
    std::deque<SDL_Event> heldBack;
};

Window::Window(const std::string& title, int width, int height) : sdl_(std::make_unique<Sdl>()) {
    // Touches are ours to turn into button 0; SDL should not make mouse events of them. On a
    // phone or tablet (touch only) the desktop's mouse stands in for a finger: SDL makes touches
    // of it and its own events are dropped.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, Input::touchOnly() ? "1" : "0");
    // A phone's back key reaches the product (as Escape) instead of ending the activity, and the
    // screen stays in landscape, the way the pages are laid out.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // SDL's subsystems belong to the process: SDL counts their starts and quits, so each
    // engine's window starts and quits its own without ending another's.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
    sdl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!sdl_->window) {
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open a window: " + error);
    }
    sdl_->renderer = SDL_CreateRenderer(sdl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl_->renderer) sdl_->renderer = SDL_CreateRenderer(sdl_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_->renderer) {
        std::string error = SDL_GetError();
        SDL_DestroyWindow(sdl_->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot make a renderer for the window: " + error);
    }
    setCanvas(std::make_unique<SdlCanvas>(sdl_->renderer));
    Screen::attach(this, this->width(), this->height());
    // The display may sleep as the desktop decides, unless the application asked it not to.
    if (Device::neverSleep()) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

Window::~Window() {
    setCanvas(nullptr);
    if (sdl_->renderer) SDL_DestroyRenderer(sdl_->renderer);
    if (sdl_->window) SDL_DestroyWindow(sdl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string Window::rendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl_->renderer, &info) != 0) return {};
    return info.name;
}

void Window::present() { SDL_RenderPresent(sdl_->renderer); }

void Window::pumpEvents() {
    int outW = width(), outH = height();
    int winW = 1, winH = 1;
    SDL_GetWindowSize(sdl_->window, &winW, &winH);
    // Window points to output pixels, origin bottom left.
    auto toScreen = [&](float x, float y) -> Vec2 {
        float sx = winW > 0 ? static_cast<float>(outW) / static_cast<float>(winW) : 1.0f;
        float sy = winH > 0 ? static_cast<float>(outH) / static_cast<float>(winH) : 1.0f;
        return {x * sx, static_cast<float>(outH) - y * sy};
    };
    auto fingerToScreen = [&](float nx, float ny) -> Vec2 {
        return {nx * static_cast<float>(outW), static_cast<float>(outH) - ny * static_cast<float>(outH)};
    };
    const bool touchOnly = Input::touchOnly();
    SDL_Event polled;
    while (SDL_PollEvent(&polled)) sdl_->heldBack.push_back(polled);
    // Keys held together (a chord) go down in one frame; a key pressed again, or after another
    // key's whole press and release, waits for the next frame with what came after it.
    std::vector<SDL_Keycode> wentDown;
    bool tapped = false;
    while (!sdl_->heldBack.empty()) {
        const SDL_Event e = sdl_->heldBack.front();
        const bool press = e.type == SDL_KEYDOWN && !e.key.repeat;
        const bool again = press && std::find(wentDown.begin(), wentDown.end(), e.key.keysym.sym) != wentDown.end();
        if (press && (tapped || again)) break;
        sdl_->heldBack.pop_front();
        if (press) wentDown.push_back(e.key.keysym.sym);
        if (e.type == SDL_KEYUP && std::find(wentDown.begin(), wentDown.end(), e.key.keysym.sym) != wentDown.end())
            tapped = true;
        if (touchOnly && (e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP))
            continue;
        switch (e.type) {
            case SDL_QUIT: closed_ = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    Screen::reportSize(width(), height());
                    outW = width();
                    outH = height();
                    SDL_GetWindowSize(sdl_->window, &winW, &winH);
                }
                break;
            case SDL_MOUSEMOTION:
                Input::movePointer(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int b = fromSdlButton(e.button.button);
                if (b < 0) break;
                Input::movePointer(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                if (e.type == SDL_MOUSEBUTTONDOWN) Input::pressButton(b);
                else Input::releaseButton(b);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                const bool toggle = e.key.keysym.sym == SDLK_F11 ||
                                    ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                                     (e.key.keysym.mod & KMOD_ALT));
                if (toggle) {
                    if (e.type == SDL_KEYDOWN) toggleFullScreen();
                    break;
                }
                // The back key of a phone or tablet is the product's Escape.
                KeyCode k = touchOnly && e.key.keysym.sym == SDLK_AC_BACK ? KeyCode::Escape : fromSdl(e.key.keysym.sym);
                if (k == KeyCode::None) break;
                if (e.type == SDL_KEYDOWN) Input::pressKey(k);
                else Input::releaseKey(k);
                break;
            }
            case SDL_TEXTINPUT: Input::typeText(e.text.text); break;
            case SDL_FINGERDOWN:
                Input::beginTouch(static_cast<int>(e.tfinger.fingerId), fingerToScreen(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                Input::moveTouch(static_cast<int>(e.tfinger.fingerId), fingerToScreen(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                Input::endTouch(static_cast<int>(e.tfinger.fingerId), fingerToScreen(e.tfinger.x, e.tfinger.y));
                break;
            default: break;
        }
    }
    // Without a window manager a size change may come with no size event: the drawing size is
    // checked every frame too (reportSize does nothing when it is unchanged).
    Screen::reportSize(width(), height());
}

bool Window::fullScreen() const {
    return (SDL_GetWindowFlags(sdl_->window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::toggleFullScreen() {
    const bool toFull = !fullScreen();
    if (toFull) {
        // The window takes the desktop's size first: without a window manager the switch alone
        // may leave the drawing at the window's old size.
        SDL_GetWindowSize(sdl_->window, &sdl_->windowedWidth, &sdl_->windowedHeight);
        SDL_DisplayMode desktop;
        const int display = SDL_GetWindowDisplayIndex(sdl_->window);
        if (display >= 0 && SDL_GetDesktopDisplayMode(display, &desktop) == 0)
            SDL_SetWindowSize(sdl_->window, desktop.w, desktop.h);
    }
    if (SDL_SetWindowFullscreen(sdl_->window, toFull ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::warning(std::string("Full screen cannot be switched: ") + SDL_GetError());
    if (!toFull && sdl_->windowedWidth > 0) SDL_SetWindowSize(sdl_->window, sdl_->windowedWidth, sdl_->windowedHeight);
    Screen::reportSize(width(), height());
}

void Window::applyResolution(int width, int height, bool fullScreen) {
    if (fullScreen) {
        SDL_DisplayMode mode;
        int display = SDL_GetWindowDisplayIndex(sdl_->window);
        SDL_DisplayMode wanted{0, width, height, 0, nullptr};
        if (display >= 0 && SDL_GetClosestDisplayMode(display, &wanted, &mode)) SDL_SetWindowDisplayMode(sdl_->window, &mode);
        SDL_SetWindowFullscreen(sdl_->window, SDL_WINDOW_FULLSCREEN);
    } else {
        SDL_SetWindowFullscreen(sdl_->window, 0);
        SDL_SetWindowSize(sdl_->window, width, height);
    }
    Screen::reportSize(this->width(), this->height());
}

std::vector<Resolution> Window::modes() const {
    std::vector<Resolution> out;
    int display = SDL_GetWindowDisplayIndex(sdl_->window);
    if (display < 0) return out;
    int n = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(display, i, &m) == 0) {
            Resolution r{m.w, m.h, m.refresh_rate};
            if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
        }
    }
    return out;
}

int Window::refreshRate() const {
    SDL_DisplayMode m;
    return SDL_GetWindowDisplayMode(sdl_->window, &m) == 0 ? m.refresh_rate : 0;
}

}  // namespace platform
