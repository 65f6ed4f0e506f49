#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/render/Display.h"
#include "platform/scene/ContentChecker.h"
#include "platform/scene/SceneManager.h"
#include "platform/device/Screen.h"
#include "platform/json/TextForm.h"

namespace app {

namespace {

std::vector<std::string> tokenize(const std::string& line, bool& ok) {
    std::vector<std::string> out;
    ok = true;
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;  // a comment, to the end of the line
        std::string token;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char ch = line[i++];
                if (ch == '\\' && i < line.size()) {
                    token += line[i++];
                } else if (ch == '"') {
                    closed = true;
                    break;
                } else {
                    token += ch;
                }
            }
            if (!closed) ok = false;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) token += line[i++];
        }
        out.push_back(token);
    }
    return out;
}

bool parseSeconds(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out) && out >= 0;
}

bool parseCoordinate(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// A screenshot name becomes one file in the screenshots folder: no folders, no way out of it.
bool plainFileName(const std::string& s) {
    if (s.empty() || s == "." || s == "..") return false;
    for (unsigned char ch : s)
        if (ch < 0x20 || ch == 0x7f || ch == '/' || ch == '\\' || ch == ':') return false;
    return true;
}

const std::vector<std::string> kCommands = {"wait",         "wait-scene",   "expect-scene",    "expect-log",
                                            "expect-active", "expect-inactive", "move",         "press",
                                            "release",      "click",        "click-object",    "drag",
                                            "key",          "key-down",     "key-up",          "type",
                                            "screenshot",   "window",       "quit",         "tap",             "tap-object",
                                            "swipe",        "touch-down",   "touch-move",      "touch-up",
                                            "platform"};

// The commands of the mouse, which a run as a phone or tablet refuses.
const std::vector<std::string> kMouseCommands = {"move", "press", "release", "click", "click-object", "drag"};

// The fingers a script may hold down at once with touch-down.
constexpr int kFingers = 10;

bool parseFinger(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 0 && out < kFingers;
}

// A drag moves the pointer from its start to its end over this many frames.
constexpr int kDragFrames = 12;

// The active object of that name (the first in creation order), or null.
platform::SceneObject* activeObjectNamed(const std::string& name) {
    for (platform::SceneObject* o : platform::Engine::current().objects())
        if (o->name() == name && o->activeInHierarchy()) return o;
    return nullptr;
}

bool anyObjectNamed(const std::string& name) {
    for (platform::SceneObject* o : platform::Engine::current().objects())
        if (o->name() == name) return true;
    return false;
}

// Where an object shows on the screen: the centre of an interface element's rectangle, of a
// renderer's bounds, or the object's position, through the main camera.
std::optional<platform::Vec2> screenCentre(const platform::SceneObject& o) {
    if (auto* rect = o.getComponent<platform::ui::RectTransform>())
        if (auto* canvas = rect->canvas()) {
            platform::Rect r = rect->rect();
            return canvas->canvasToScreen({r.x + r.width / 2, r.y + r.height / 2});
        }
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return std::nullopt;
    platform::Vec3 world = o.transform().position();
    if (auto* renderer = o.getComponent<platform::Renderer>()) world = renderer->bounds().center;
    platform::Vec3 screen = camera->worldToScreenPoint(world);
    return platform::Vec2{screen.x, screen.y};
}

// A window side of the `window` command: whole pixels within what a screen can show.
bool parseWindowSide(const std::string& text, int& out) {
    auto v = platform::tryParseInt32(text);
    if (!v || *v < 320 || *v > 8192) return false;
    out = *v;
    return true;
}

// A wait-scene without a timeout gives up after this much game time.
constexpr double kDefaultSceneTimeout = 30;

std::string join(const std::vector<std::string>& names) {
    std::string out;
    for (auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

std::string nearestHint(const std::string& name, const std::vector<std::string>& known) {
    std::string nearest = platform::nearestName(name, known);
    return nearest.empty() ? std::string() : " (did you mean \"" + nearest + "\"?)";
}

}  // namespace

Script Script::parse(const std::string& text, const std::string& fileLabel) {
    Script script;
    script.file_ = fileLabel;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto bad = [&](const std::string& message) {
        throw std::runtime_error(fileLabel + ":" + std::to_string(number) + ": " + message);
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        bool ok = true;
        auto tokens = tokenize(line, ok);
        if (!ok) bad("unclosed quote");
        if (tokens.empty()) continue;
        ScriptCommand c{number, tokens[0], {tokens.begin() + 1, tokens.end()}};
        double seconds = 0;
        if (c.name == "wait") {
            if (c.args.size() != 1 || !parseSeconds(c.args[0], seconds)) bad("usage: wait SECONDS");
        } else if (c.name == "wait-scene") {
            if (c.args.empty() || c.args.size() > 2 ||
                (c.args.size() == 2 && !parseSeconds(c.args[1], seconds)))
                bad("usage: wait-scene NAME [TIMEOUT]");
        } else if (c.name == "expect-scene" || c.name == "expect-log") {
            if (c.args.size() != 1)
                bad("usage: " + c.name + (c.name == "expect-log" ? " \"TEXT\"" : " NAME"));
        } else if (c.name == "quit") {
            if (!c.args.empty()) bad("usage: quit");
        } else if (c.name == "move" || c.name == "click" || c.name == "press") {
            float x = 0, y = 0;
            bool optional = c.name == "press" && c.args.empty();
            if (!optional &&
                (c.args.size() != 2 || !parseCoordinate(c.args[0], x) || !parseCoordinate(c.args[1], y)))
                bad("usage: " + c.name + (c.name == "press" ? " [X Y]" : " X Y"));
        } else if (c.name == "release") {
            if (!c.args.empty()) bad("usage: release");
        } else if (c.name == "drag" || c.name == "swipe") {
            float v = 0;
            if (c.args.size() != 4) bad("usage: " + c.name + " X1 Y1 X2 Y2");
            for (auto& a : c.args)
                if (!parseCoordinate(a, v)) bad("usage: " + c.name + " X1 Y1 X2 Y2");
        } else if (c.name == "tap") {
            float x = 0, y = 0;
            if (c.args.size() != 2 || !parseCoordinate(c.args[0], x) || !parseCoordinate(c.args[1], y))
                bad("usage: tap X Y");
        } else if (c.name == "touch-down" || c.name == "touch-move") {
            float x = 0, y = 0;
            int finger = 0;
            if (c.args.size() != 3 || !parseFinger(c.args[0], finger) || !parseCoordinate(c.args[1], x) ||
                !parseCoordinate(c.args[2], y))
                bad("usage: " + c.name + " FINGER X Y (FINGER 0 to " + std::to_string(kFingers - 1) + ")");
        } else if (c.name == "touch-up") {
            int finger = 0;
            if (c.args.size() != 1 || !parseFinger(c.args[0], finger))
                bad("usage: touch-up FINGER (0 to " + std::to_string(kFingers - 1) + ")");
        } else if (c.name == "platform") {
            if (c.args.size() != 1 || (c.args[0] != "desktop" && c.args[0] != "mobile"))
                bad("usage: platform desktop|mobile");
            if (!script.commands_.empty() || script.platform_)
                bad("platform must come before every other command");
            script.platform_ = c.args[0];
            continue;
        } else if (c.name == "click-object" || c.name == "tap-object" || c.name == "expect-active" || c.name == "expect-inactive") {
            if (c.args.size() != 1 || c.args[0].empty()) bad("usage: " + c.name + " NAME");
        } else if (c.name == "type") {
            if (c.args.size() != 1) bad("usage: type \"TEXT\"");
        } else if (c.name == "key" || c.name == "key-down" || c.name == "key-up") {
            if (c.args.size() != 1) bad("usage: " + c.name + " NAME");
            if (!platform::keyFromName(c.args[0]) || c.args[0] == "None") {
                std::vector<std::string> names;
                for (auto key : platform::allKeyCodes()) names.emplace_back(platform::keyName(key));
                bad("unknown key \"" + c.args[0] + "\"" + nearestHint(c.args[0], names) +
                    "; the keys: " + join(names));
            }
        } else if (c.name == "window") {
            int w = 0, h = 0;
            if (c.args.size() != 2 || !parseWindowSide(c.args[0], w) || !parseWindowSide(c.args[1], h))
                bad("usage: window WIDTH HEIGHT (pixels, 320 to 8192)");
        } else if (c.name == "screenshot") {
            if (c.args.size() != 1 || !plainFileName(c.args[0]))
                bad("usage: screenshot NAME (a plain file name)");
        } else {
            bad("unknown command \"" + c.name + "\"" + nearestHint(c.name, kCommands) +
                "; the commands: " + join(kCommands));
        }
        script.commands_.push_back(std::move(c));
    }
    return script;
}

void Script::refuseMouseCommands() const {
    for (const ScriptCommand& c : commands_)
        if (std::find(kMouseCommands.begin(), kMouseCommands.end(), c.name) != kMouseCommands.end())
            throw std::runtime_error(file_ + ":" + std::to_string(c.line) + ": " + c.name +
                                     " is a mouse command; a run as a phone or tablet takes touches only "
                                     "(tap, tap-object, swipe, touch-down, touch-move, touch-up)");
}

Script Script::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parse(buffer.str(), path);
}

void Script::fail(const ScriptCommand& c, const std::string& message) {
    std::cerr << "magazine: " << file_ << ":" << c.line << ": " << message << std::endl;
    platform::Engine::current().quit(1);
    next_ = commands_.size();
    waitUntil_.reset();
    sceneWait_.reset();
}

bool Script::insideWindow(const ScriptCommand& c) { return insideWindow(c, c.args[0], c.args[1]); }

bool Script::insideWindow(const ScriptCommand& c, const std::string& xs, const std::string& ys) {
    auto* display = platform::Display::current();
    if (!display) return true;
    float x = std::stof(xs), y = std::stof(ys);
    if (x >= 0 && y >= 0 && x < static_cast<float>(display->width()) &&
        y < static_cast<float>(display->height()))
        return true;
    fail(c, c.name + " " + xs + " " + ys + " is outside the window (" +
                std::to_string(display->width()) + " x " + std::to_string(display->height()) +
                ", from 0 0 at the bottom left)");
    return false;
}

void Script::advance() {
    auto& engine = platform::Engine::current();
    if (engine.quitting()) return;
    if (!nextFrame_.empty()) {
        auto actions = std::move(nextFrame_);
        nextFrame_.clear();
        for (auto& a : actions) a();
    }
    if (!frameSteps_.empty()) {
        // One step of a drag each frame.
        auto step = std::move(frameSteps_.front());
        frameSteps_.pop_front();
        step();
        if (!frameSteps_.empty()) return;
    }
    if (sceneWait_) {
        const SceneWait& w = *sceneWait_;
        if (engine.scenes().activeSceneName() == w.name && !engine.scenes().loadPending()) {
            sceneWait_.reset();
        } else if (engine.time().time() + 1e-9 >= w.until) {
            ScriptCommand c = commands_[w.command];
            std::string active = engine.scenes().activeSceneName();
            sceneWait_.reset();
            return fail(c, "scene \"" + c.args[0] + "\" not active after " + c.args.back() +
                               " s of game time; the active scene is \"" + active + "\"");
        } else {
            return;
        }
    }
    if (waitUntil_) {
        if (engine.time().time() + 1e-9 < *waitUntil_) return;
        waitUntil_.reset();
    }
    while (next_ < commands_.size()) {
        const ScriptCommand& c = commands_[next_++];
        if (c.name == "wait") {
            double seconds = std::stod(c.args[0]);
            waitUntil_ = engine.time().time() + seconds;
            return;
        }
        if (c.name == "wait-scene") {
            double timeout = c.args.size() == 2 ? std::stod(c.args[1]) : kDefaultSceneTimeout;
            sceneWait_ = SceneWait{c.args[0], engine.time().time() + timeout, next_ - 1};
            if (c.args.size() == 1)
                commands_[next_ - 1].args.push_back(std::to_string(static_cast<int>(timeout)));
            return advance();
        }
        if (c.name == "expect-scene") {
            const std::string& active = engine.scenes().activeSceneName();
            if (active != c.args[0])
                return fail(c,
                            "expected scene \"" + c.args[0] + "\", the active scene is \"" + active + "\"");
        } else if (c.name == "expect-log") {
            if (!log_ || !log_->contains(c.args[0]))
                return fail(c, "expected a log line containing \"" + c.args[0] + "\"");
        } else if (c.name == "quit") {
            engine.quit(0);
            return;
        } else if (c.name == "expect-active") {
            if (!activeObjectNamed(c.args[0]))
                return fail(c, anyObjectNamed(c.args[0]) ? "expected \"" + c.args[0] + "\" to be active; it is not"
                                                          : "no object named \"" + c.args[0] + "\"");
        } else if (c.name == "expect-inactive") {
            if (!anyObjectNamed(c.args[0])) return fail(c, "no object named \"" + c.args[0] + "\"");
            if (activeObjectNamed(c.args[0])) return fail(c, "expected \"" + c.args[0] + "\" to be inactive; it is active");
        } else if (c.name == "click-object" || c.name == "tap-object") {
            platform::SceneObject* o = activeObjectNamed(c.args[0]);
            if (!o)
                return fail(c, anyObjectNamed(c.args[0])
                                   ? "\"" + c.args[0] + "\" is not active, so it cannot be " +
                                         (c.name == "tap-object" ? "tapped" : "clicked")
                                   : "no object named \"" + c.args[0] + "\"");
            auto at = screenCentre(*o);
            auto* display = platform::Display::current();
            if (!at || (display && (at->x < 0 || at->y < 0 || at->x >= static_cast<float>(display->width()) ||
                                    at->y >= static_cast<float>(display->height()))))
                return fail(c, "\"" + c.args[0] + "\" is not on the screen");
            if (c.name == "tap-object") return tap(*at);
            platform::Input::movePointer(*at);
            platform::Input::pressButton(0);
            nextFrame_.push_back([] { platform::Input::releaseButton(0); });
            return;
        } else if (c.name == "drag" || c.name == "swipe") {
            ScriptCommand from{c.line, c.name, {c.args[0], c.args[1]}}, to{c.line, c.name, {c.args[2], c.args[3]}};
            if (!insideWindow(from) || !insideWindow(to)) return;
            const platform::Vec2 a{std::stof(c.args[0]), std::stof(c.args[1])}, b{std::stof(c.args[2]), std::stof(c.args[3])};
            if (c.name == "drag") {
                platform::Input::movePointer(a);
                platform::Input::pressButton(0);
                return slide(a, b, [](platform::Vec2 p) { platform::Input::movePointer(p); },
                             [] { platform::Input::releaseButton(0); });
            }
            const int finger = freeFinger();
            held_[finger] = a;
            platform::Input::beginTouch(finger, a);
            return slide(a, b, [finger](platform::Vec2 p) { platform::Input::moveTouch(finger, p); },
                         [this, b, finger] {
                             platform::Input::endTouch(finger, b);
                             held_.erase(finger);
                         });
        } else if (c.name == "tap") {
            if (!insideWindow(c)) return;
            return tap({std::stof(c.args[0]), std::stof(c.args[1])});
        } else if (c.name == "touch-down" || c.name == "touch-move") {
            if (!insideWindow(c, c.args[1], c.args[2])) return;
            const int finger = std::stoi(c.args[0]);
            const platform::Vec2 p{std::stof(c.args[1]), std::stof(c.args[2])};
            const bool down = held_.count(finger) > 0;
            if (c.name == "touch-down" && down)
                return fail(c, "finger " + c.args[0] + " is already down (touch-up " + c.args[0] + " first)");
            if (c.name == "touch-move" && !down)
                return fail(c, "finger " + c.args[0] + " is not down (touch-down " + c.args[0] + " X Y first)");
            held_[finger] = p;
            if (c.name == "touch-down") platform::Input::beginTouch(finger, p);
            else platform::Input::moveTouch(finger, p);
            return;
        } else if (c.name == "touch-up") {
            const int finger = std::stoi(c.args[0]);
            auto it = held_.find(finger);
            if (it == held_.end()) return fail(c, "finger " + c.args[0] + " is not down");
            platform::Input::endTouch(finger, it->second);
            held_.erase(it);
            return;
        } else if (c.name == "type") {
            platform::Input::typeText(c.args[0]);
            return;
        } else if ((c.name == "move" || c.name == "click" || c.name == "press") && !c.args.empty() &&
                   !insideWindow(c)) {
            return;
        } else if (c.name == "move") {
            platform::Input::movePointer({std::stof(c.args[0]), std::stof(c.args[1])});
        } else if (c.name == "press") {
            if (!c.args.empty()) platform::Input::movePointer({std::stof(c.args[0]), std::stof(c.args[1])});
            platform::Input::pressButton(0);
            return;
        } else if (c.name == "release") {
            platform::Input::releaseButton(0);
            return;
        } else if (c.name == "click") {
            platform::Input::movePointer({std::stof(c.args[0]), std::stof(c.args[1])});
            platform::Input::pressButton(0);
            nextFrame_.push_back([] { platform::Input::releaseButton(0); });
            return;
        } else if (c.name == "key") {
            platform::KeyCode key = *platform::keyFromName(c.args[0]);
            platform::Input::pressKey(key);
            nextFrame_.push_back([key] { platform::Input::releaseKey(key); });
            return;
        } else if (c.name == "key-down") {
            platform::Input::pressKey(*platform::keyFromName(c.args[0]));
            return;
        } else if (c.name == "key-up") {
            platform::Input::releaseKey(*platform::keyFromName(c.args[0]));
            return;
        } else if (c.name == "window") {
            // The window (or the headless picture) takes the new size, as a resize by the user would.
            platform::Screen::setResolution(std::stoi(c.args[0]), std::stoi(c.args[1]), platform::Screen::fullScreen());
            return;
        } else if (c.name == "screenshot") {
            auto* display = platform::Display::current();
            if (!display) return fail(c, "no display to take a screenshot from");
            std::string name = c.args[0];
            if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) name += ".png";
            auto file = screenshots_ / name;
            try {
                std::filesystem::create_directories(screenshots_);
                display->saveScreenshot(file);
                std::cout << "screenshot: " << file.string() << std::endl;
            } catch (const std::exception& e) {
                return fail(c, e.what());
            }
        }
    }
}

void Script::slide(platform::Vec2 a, platform::Vec2 b, std::function<void(platform::Vec2)> at,
                   std::function<void()> end) {
    for (int i = 1; i <= kDragFrames; ++i) {
        const float t = static_cast<float>(i) / kDragFrames;
        frameSteps_.push_back([a, b, t, at] { at({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}); });
    }
    frameSteps_.push_back(std::move(end));
}

int Script::freeFinger() const {
    int finger = 0;
    while (held_.count(finger)) ++finger;
    return finger;
}

void Script::tap(platform::Vec2 at) {
    const int finger = freeFinger();
    held_[finger] = at;
    platform::Input::beginTouch(finger, at);
    nextFrame_.push_back([this, at, finger] {
        platform::Input::endTouch(finger, at);
        held_.erase(finger);
    });
}

}  // namespace app
