/*
 * Turns a text of one-line commands into a checked list and plays that list against the running
 * engine, as pointer, touch and key input, waits, expectations and screenshots. parse() tests
 * every line against the command table before anything runs, so the run methods convert their
 * arguments without testing their form again. advance(), called between frames, first plays the
 * releases and drag steps left by earlier commands, then looks at an open wait, then runs commands
 * until one returns false to let a frame pass. A failed command goes through fail(), which quits
 * the engine with code 1 and skips the rest of the list.
 */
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

// Splits a line at white space. A quoted token may hold spaces and '#', and a backslash in it
// takes the next character literally, so "a\"b" gives a"b. The closing quote ends the token even
// with no space after it: "a"b gives two tokens, a and b. Only an unclosed quote sets ok to false.
std::vector<std::string> tokenize(const std::string& line, bool& ok) {
    std::vector<std::string> out;
    ok = true;
    std::size_t i = 0;
    while (i < line.size()) {
        // std::isspace is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes, hence the cast.
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        // Reached only at the start of a token, so a '#' inside a word, as in a#b, stays part of
        // the word.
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
        // An empty pair of quotes still counts as a token, so a command can be given an empty
        // argument; oneName() refuses one, oneArg() does not.
        out.push_back(token);
    }
    return out;
}

// The whole text must be the number: "5s" stops before its end and fails. from_chars also reads
// "inf" and "nan", which isfinite turns away, as such a wait would have no usable end.
bool parseSeconds(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out) && out >= 0;
}

// Negative numbers pass here. Whether a point lies in the window is tested when the command runs,
// since the size can change during the run.
bool parseCoordinate(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// A screenshot name becomes one file in the screenshots folder: no folders, no way out of it.
bool plainFileName(const std::string& s) {
    if (s.empty() || s == "." || s == "..") return false;
    // Read as unsigned char so that the bytes of non-ASCII letters, negative in a signed char, are
    // not taken for control characters below 0x20.
    for (unsigned char ch : s)
        if (ch < 0x20 || ch == 0x7f || ch == '/' || ch == '\\' || ch == ':') return false;
    return true;
}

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

// Counts inactive objects too. Together with activeObjectNamed() it lets a message tell "there but
// inactive" from "no such object".
bool anyObjectNamed(const std::string& name) {
    for (platform::SceneObject* o : platform::Engine::current().objects())
        if (o->name() == name) return true;
    return false;
}

// Where an object shows on the screen: the centre of an interface element's rectangle, of a
// renderer's bounds, or the object's position, through the main camera.
std::optional<platform::Vec2> screenCentre(const platform::SceneObject& o) {
    // An element without a canvas falls through to the camera path below, like any other object.
    if (auto* rect = o.getComponent<platform::ui::RectTransform>())
        if (auto* canvas = rect->canvas()) {
            // The centre is taken in canvas units and then converted: x 100 with width 40 gives
            // 120 before the conversion.
            platform::Rect r = rect->rect();
            return canvas->canvasToScreen({r.x + r.width / 2, r.y + r.height / 2});
        }
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return std::nullopt;
    platform::Vec3 world = o.transform().position();
    // The middle of what is drawn can lie away from the object's position, so the bounds win when
    // there is a renderer.
    if (auto* renderer = o.getComponent<platform::Renderer>()) world = renderer->bounds().center;
    platform::Vec3 screen = camera->worldToScreenPoint(world);
    return platform::Vec2{screen.x, screen.y};
}

// A window side of the `window` command: whole pixels within what a screen can show.
bool parseWindowSide(const std::string& text, int& out) {
    // Both limits are allowed: 320 and 8192 pass, 319 and 8193 do not. The result is written only
    // on success.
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

// Empty when nearestName() offers nothing, so callers can append the result to a message without a
// test.
std::string nearestHint(const std::string& name, const std::vector<std::string>& known) {
    std::string nearest = platform::nearestName(name, known);
    return nearest.empty() ? std::string() : " (did you mean \"" + nearest + "\"?)";
}

// The argument forms of the commands.
using Args = std::vector<std::string>;

// These tests look only at the number and form of the arguments and throw the parsed values away;
// the run methods read them again from the text.
bool noArgs(const Args& a) { return a.empty(); }
bool oneArg(const Args& a) { return a.size() == 1; }
bool oneName(const Args& a) { return a.size() == 1 && !a[0].empty(); }
bool seconds(const Args& a) {
    double v = 0;
    return a.size() == 1 && parseSeconds(a[0], v);
}
// The size is tested before a[1] is read, so a missing timeout is accepted without touching it.
bool sceneAndTimeout(const Args& a) {
    double v = 0;
    return !a.empty() && a.size() <= 2 && (a.size() == 1 || parseSeconds(a[1], v));
}
// Exactly count numbers must follow the first from arguments, and nothing after them. For
// fingerAndPoint() that is from 1 and count 2, so three arguments in all.
bool coordinates(const Args& a, std::size_t from, std::size_t count) {
    float v = 0;
    if (a.size() != from + count) return false;
    for (std::size_t i = from; i < a.size(); ++i)
        if (!parseCoordinate(a[i], v)) return false;
    return true;
}
bool point(const Args& a) { return coordinates(a, 0, 2); }
bool optionalPoint(const Args& a) { return a.empty() || point(a); }
bool twoPoints(const Args& a) { return coordinates(a, 0, 4); }
bool fingerAndPoint(const Args& a) {
    int finger = 0;
    return a.size() == 3 && parseFinger(a[0], finger) && coordinates(a, 1, 2);
}
bool finger(const Args& a) {
    int f = 0;
    return a.size() == 1 && parseFinger(a[0], f);
}
bool deviceKind(const Args& a) { return a.size() == 1 && (a[0] == "desktop" || a[0] == "mobile"); }
bool windowSize(const Args& a) {
    int w = 0, h = 0;
    return a.size() == 2 && parseWindowSide(a[0], w) && parseWindowSide(a[1], h);
}
bool screenshotName(const Args& a) { return a.size() == 1 && plainFileName(a[0]); }

// Why a key command's argument is no key, or empty.
std::string keyFault(const Args& a) {
    // "None" is refused by name, even if it is found as a key. The key commands rely on this test
    // when they dereference keyFromName() unchecked.
    if (platform::keyFromName(a[0]) && a[0] != "None") return {};
    std::vector<std::string> names;
    for (auto key : platform::allKeyCodes()) names.emplace_back(platform::keyName(key));
    return "unknown key \"" + a[0] + "\"" + nearestHint(a[0], names) + "; the keys: " + join(names);
}

const std::string kFingerRange = "0 to " + std::to_string(kFingers - 1);

}  // namespace

// One command: its name, its argument form (what `usage:` shows after the name, and the test of
// the arguments), a further test of them, and what it does when its turn comes.
struct Script::Command {
    std::string name;
    std::string usage;
    bool (*accepts)(const Args&);
    // Called only after accepts has passed, so it may read the arguments by index. Returns the
    // message, or an empty string when all is well; null means there is no further test.
    std::string (*fault)(const Args&) = nullptr;
    // false: frames pass before the next command (or the run has failed).
    bool (Script::*run)(const ScriptCommand&) = nullptr;
    // Marks what refuseMouseCommands() reports. The touch, key and waiting commands leave it
    // false.
    bool mouse = false;
};

// In the order the unknown-command message lists them.
const std::vector<Script::Command>& Script::commandTable() {
    // Built once and never changed, so the pointers commandNamed() gives out stay valid for the
    // whole run.
    static const std::vector<Command> table = {
        {"wait", " SECONDS", seconds, nullptr, &Script::runWait},
        {"wait-scene", " NAME [TIMEOUT]", sceneAndTimeout, nullptr, &Script::runWaitScene},
        {"expect-scene", " NAME", oneArg, nullptr, &Script::runExpectScene},
        {"expect-log", " \"TEXT\"", oneArg, nullptr, &Script::runExpectLog},
        {"expect-active", " NAME", oneName, nullptr, &Script::runExpectActive},
        {"expect-inactive", " NAME", oneName, nullptr, &Script::runExpectInactive},
        {"move", " X Y", point, nullptr, &Script::runMove, true},
        {"press", " [X Y]", optionalPoint, nullptr, &Script::runPress, true},
        {"release", "", noArgs, nullptr, &Script::runRelease, true},
        {"click", " X Y", point, nullptr, &Script::runClick, true},
        {"click-object", " NAME", oneName, nullptr, &Script::runOnObject, true},
        {"drag", " X1 Y1 X2 Y2", twoPoints, nullptr, &Script::runSlide, true},
        {"key", " NAME", oneArg, keyFault, &Script::runKey},
        {"key-down", " NAME", oneArg, keyFault, &Script::runKeyDown},
        {"key-up", " NAME", oneArg, keyFault, &Script::runKeyUp},
        {"type", " \"TEXT\"", oneArg, nullptr, &Script::runType},
        {"screenshot", " NAME (a plain file name)", screenshotName, nullptr, &Script::runScreenshot},
        {"window", " WIDTH HEIGHT (pixels, 320 to 8192)", windowSize, nullptr, &Script::runWindow},
        {"quit", "", noArgs, nullptr, &Script::runQuit},
        {"tap", " X Y", point, nullptr, &Script::runTap},
        {"tap-object", " NAME", oneName, nullptr, &Script::runOnObject},
        {"swipe", " X1 Y1 X2 Y2", twoPoints, nullptr, &Script::runSlide},
        {"touch-down", " FINGER X Y (FINGER " + kFingerRange + ")", fingerAndPoint, nullptr, &Script::runTouch},
        {"touch-move", " FINGER X Y (FINGER " + kFingerRange + ")", fingerAndPoint, nullptr, &Script::runTouch},
        {"touch-up", " FINGER (" + kFingerRange + ")", finger, nullptr, &Script::runTouchUp},
        // Before every other command; it asks for the run's device kind and is not run.
        {"platform", " desktop|mobile", deviceKind},
    };
    return table;
}

// Null for an unknown name. Names that came through parse() are in the table, which is why
// advance() and refuseMouseCommands() use the result without a test.
const Script::Command* Script::commandNamed(const std::string& name) {
    for (const Command& command : commandTable())
        if (command.name == name) return &command;
    return nullptr;
}

Script Script::parse(const std::string& text, const std::string& fileLabel) {
    Script script;
    script.file_ = fileLabel;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Throws, so no code after a call to it runs. It holds number by reference and therefore names
    // the line being read at that moment.
    auto bad = [&](const std::string& message) {
        throw std::runtime_error(fileLabel + ":" + std::to_string(number) + ": " + message);
    };
    while (std::getline(in, line)) {
        ++number;
        // load() reads in binary mode, so a file with CRLF line ends still has its '\r' here; left
        // in place it could end up inside an unclosed quote or a comment.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        bool ok = true;
        auto tokens = tokenize(line, ok);
        if (!ok) bad("unclosed quote");
        // Blank and comment lines give no command, but they have been counted, so the numbers in
        // messages match the file.
        if (tokens.empty()) continue;
        ScriptCommand c{number, tokens[0], {tokens.begin() + 1, tokens.end()}};
        const Command* command = commandNamed(c.name);
        if (!command) {
            std::vector<std::string> names;
            for (const Command& known : commandTable()) names.push_back(known.name);
            bad("unknown command \"" + c.name + "\"" + nearestHint(c.name, names) + "; the commands: " + join(names));
        }
        // Must come before the fault test, which indexes the arguments without looking at their
        // number.
        if (!command->accepts(c.args)) bad("usage: " + c.name + command->usage);
        if (command->fault)
            if (const std::string fault = command->fault(c.args); !fault.empty()) bad(fault);
        // Only the platform command has no run method. It is stored as a setting and never joins
        // the list, so advance() cannot meet a null run pointer. The test also refuses a second
        // platform line.
        if (!command->run) {
            if (!script.commands_.empty() || script.platform_) bad("platform must come before every other command");
            script.platform_ = c.args[0];
            continue;
        }
        script.commands_.push_back(std::move(c));
    }
    return script;
}

void Script::refuseMouseCommands() const {
    for (const ScriptCommand& c : commands_)
        if (commandNamed(c.name)->mouse)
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

// Callers return false straight after this, which ends the loop in advance(). Moving next_ to the
// end and dropping both waits leaves nothing to run, so finished() can become true. The command
// list itself is untouched, so c stays valid.
void Script::fail(const ScriptCommand& c, const std::string& message) {
    std::cerr << "magazine: " << file_ << ":" << c.line << ": " << message << std::endl;
    platform::Engine::current().quit(1);
    next_ = commands_.size();
    waitUntil_.reset();
    sceneWait_.reset();
}

// For commands whose first two arguments are X and Y; the touch commands pass their texts
// themselves, because a finger number comes first.
bool Script::insideWindow(const ScriptCommand& c) { return insideWindow(c, c.args[0], c.args[1]); }

bool Script::insideWindow(const ScriptCommand& c, const std::string& xs, const std::string& ys) {
    auto* display = platform::Display::current();
    // With no display there is no size to test against, so any point passes.
    if (!display) return true;
    float x = std::stof(xs), y = std::stof(ys);
    // The far edges are outside: in a window 1280 wide, x 1279 passes and 1280 fails.
    if (x >= 0 && y >= 0 && x < static_cast<float>(display->width()) &&
        y < static_cast<float>(display->height()))
        return true;
    fail(c, c.name + " " + xs + " " + ys + " is outside the window (" +
                std::to_string(display->width()) + " x " + std::to_string(display->height()) +
                ", from 0 0 at the bottom left)");
    return false;
}

void Script::advance() {
    // The order matters. A quitting engine gets no further input, not even a pending release;
    // otherwise releases and drag steps are played before the waits are looked at, and the waits
    // before any new command.
    if (platform::Engine::current().quitting() || !frameActionsDone() || !waitsOver()) return;
    while (next_ < commands_.size()) {
        // next_ moves on before the command runs. So the running command is at next_ - 1, which
        // runWaitScene() uses, and the end position that fail() sets is not overwritten
        // afterwards.
        const ScriptCommand& c = commands_[next_++];
        if (!(this->*commandNamed(c.name)->run)(c)) return;
    }
}

// A click pressed in one call of advance() is released here in the next, and the command after it
// then runs in that same call.
bool Script::frameActionsDone() {
    if (!nextFrame_.empty()) {
        // The list is emptied before the actions run, so each runs once and anything queued
        // meanwhile would wait for the next frame.
        auto actions = std::move(nextFrame_);
        nextFrame_.clear();
        for (auto& a : actions) a();
    }
    if (!frameSteps_.empty()) {
        // One step of a drag each frame.
        auto step = std::move(frameSteps_.front());
        frameSteps_.pop_front();
        step();
        // The last step lets the script go on in its own frame. A drag queues 12 moves and a
        // release, so the next command runs in the 13th call after the press.
        if (!frameSteps_.empty()) return false;
    }
    return true;
}

bool Script::waitsOver() {
    auto& engine = platform::Engine::current();
    if (sceneWait_) {
        const SceneWait& w = *sceneWait_;
        // Tested before the timeout, so a scene that becomes active just at the deadline still
        // counts.
        if (engine.scenes().activeSceneName() == w.name && !engine.scenes().loadPending()) {
            sceneWait_.reset();
        } else if (engine.time().time() + 1e-9 >= w.until) {
            // Fetched before the reset below, since w refers into sceneWait_ and must not be used
            // after it.
            ScriptCommand c = commands_[w.command];
            std::string active = engine.scenes().activeSceneName();
            sceneWait_.reset();
            // The last argument is the timeout in every case, because runWaitScene() adds the
            // default when the script gave none.
            fail(c, "scene \"" + c.args[0] + "\" not active after " + c.args.back() +
                        " s of game time; the active scene is \"" + active + "\"");
            return false;
        } else {
            return false;
        }
    }
    if (waitUntil_) {
        if (engine.time().time() + 1e-9 < *waitUntil_) return false;
        waitUntil_.reset();
    }
    return true;
}

// --- the commands --------------------------------------------------------------------------------

bool Script::runWait(const ScriptCommand& c) {
    // The deadline is looked at in the next advance(), so even "wait 0" lets a frame pass.
    waitUntil_ = platform::Engine::current().time().time() + std::stod(c.args[0]);
    return false;
}

bool Script::runWaitScene(const ScriptCommand& c) {
    double timeout = c.args.size() == 2 ? std::stod(c.args[1]) : kDefaultSceneTimeout;
    // Keeps the command's index rather than its address, for the message if the wait fails.
    sceneWait_ = SceneWait{c.args[0], platform::Engine::current().time().time() + timeout, next_ - 1};
    // Writes the default, "30", into the stored command so that the failure message can quote it.
    // This changes c itself, so the number of arguments had to be read first.
    if (c.args.size() == 1) commands_[next_ - 1].args.push_back(std::to_string(static_cast<int>(timeout)));
    // Looks at the wait at once: if the scene is already active, the following commands run in
    // this frame, inside this nested call. With a timeout of 0 and another scene active, it fails
    // here.
    advance();
    // Must be false even when the wait is already over. The nested call has run as far as this
    // frame allows, and the outer loop must not go on from there.
    return false;
}

// Compares names at this moment only. Unlike wait-scene it neither waits nor asks whether a load
// is pending.
bool Script::runExpectScene(const ScriptCommand& c) {
    const std::string& active = platform::Engine::current().scenes().activeSceneName();
    if (active == c.args[0]) return true;
    fail(c, "expected scene \"" + c.args[0] + "\", the active scene is \"" + active + "\"");
    return false;
}

bool Script::runExpectLog(const ScriptCommand& c) {
    // Without a log set by setLog() the expectation fails rather than passing unnoticed.
    if (log_ && log_->contains(c.args[0])) return true;
    fail(c, "expected a log line containing \"" + c.args[0] + "\"");
    return false;
}

bool Script::runQuit(const ScriptCommand&) {
    platform::Engine::current().quit(0);
    return false;
}

bool Script::runExpectActive(const ScriptCommand& c) {
    if (activeObjectNamed(c.args[0])) return true;
    fail(c, anyObjectNamed(c.args[0]) ? "expected \"" + c.args[0] + "\" to be active; it is not"
                                      : "no object named \"" + c.args[0] + "\"");
    return false;
}

bool Script::runExpectInactive(const ScriptCommand& c) {
    // A name that no object has is a failure, so a misspelt name does not pass as inactive.
    if (!anyObjectNamed(c.args[0])) {
        fail(c, "no object named \"" + c.args[0] + "\"");
        return false;
    }
    // One active object of the name is enough to fail, even if others of that name are inactive.
    if (!activeObjectNamed(c.args[0])) return true;
    fail(c, "expected \"" + c.args[0] + "\" to be inactive; it is active");
    return false;
}

// click-object and tap-object: at the screen centre of the active object of that name.
bool Script::runOnObject(const ScriptCommand& c) {
    const bool tapped = c.name == "tap-object";
    platform::SceneObject* o = activeObjectNamed(c.args[0]);
    if (!o) {
        fail(c, anyObjectNamed(c.args[0])
                    ? "\"" + c.args[0] + "\" is not active, so it cannot be " + (tapped ? "tapped" : "clicked")
                    : "no object named \"" + c.args[0] + "\"");
        return false;
    }
    auto at = screenCentre(*o);
    auto* display = platform::Display::current();
    // The same edges as insideWindow(), which cannot serve here because it reads its point from
    // the script's text. Without a display only a missing centre fails.
    if (!at || (display && (at->x < 0 || at->y < 0 || at->x >= static_cast<float>(display->width()) ||
                            at->y >= static_cast<float>(display->height())))) {
        fail(c, "\"" + c.args[0] + "\" is not on the screen");
        return false;
    }
    if (tapped) {
        tap(*at);
        return false;
    }
    // The pointer moves first so that the press happens at the object and not at the pointer's
    // last place.
    platform::Input::movePointer(*at);
    platform::Input::pressButton(0);
    nextFrame_.push_back([] { platform::Input::releaseButton(0); });
    return false;
}

// drag with the primary button, swipe with the lowest free finger.
bool Script::runSlide(const ScriptCommand& c) {
    // Each end gets a command of its own, so a message shows the line and just the point that is
    // wrong. Both are tested before anything is pressed, so a bad end leaves no button or finger
    // down.
    ScriptCommand from{c.line, c.name, {c.args[0], c.args[1]}}, to{c.line, c.name, {c.args[2], c.args[3]}};
    if (!insideWindow(from) || !insideWindow(to)) return false;
    const platform::Vec2 a{std::stof(c.args[0]), std::stof(c.args[1])}, b{std::stof(c.args[2]), std::stof(c.args[3])};
    if (c.name == "drag") {
        platform::Input::movePointer(a);
        platform::Input::pressButton(0);
        slide(a, b, [](platform::Vec2 p) { platform::Input::movePointer(p); },
              [] { platform::Input::releaseButton(0); });
        return false;
    }
    const int finger = freeFinger();
    // Takes the finger for the length of the swipe; the last step gives it back.
    held_[finger] = a;
    platform::Input::beginTouch(finger, a);
    // The last step holds this Script's address, so the object must stay where it is until the
    // queue is empty. The same goes for the release queued by tap().
    slide(a, b, [finger](platform::Vec2 p) { platform::Input::moveTouch(finger, p); },
          [this, b, finger] {
              platform::Input::endTouch(finger, b);
              held_.erase(finger);
          });
    return false;
}

bool Script::runTap(const ScriptCommand& c) {
    if (insideWindow(c)) tap({std::stof(c.args[0]), std::stof(c.args[1])});
    return false;
}

// touch-down and touch-move.
bool Script::runTouch(const ScriptCommand& c) {
    if (!insideWindow(c, c.args[1], c.args[2])) return false;
    const int finger = std::stoi(c.args[0]);
    const platform::Vec2 p{std::stof(c.args[1]), std::stof(c.args[2])};
    // The state decides what is allowed: touch-down needs a free finger, touch-move one that is
    // held. Both are tested before held_ changes.
    const bool down = held_.count(finger) > 0;
    if (c.name == "touch-down" && down) {
        fail(c, "finger " + c.args[0] + " is already down (touch-up " + c.args[0] + " first)");
        return false;
    }
    if (c.name == "touch-move" && !down) {
        fail(c, "finger " + c.args[0] + " is not down (touch-down " + c.args[0] + " X Y first)");
        return false;
    }
    // Remembered because touch-up gives no position and lifts the finger where it was last.
    held_[finger] = p;
    if (c.name == "touch-down")
        platform::Input::beginTouch(finger, p);
    else
        platform::Input::moveTouch(finger, p);
    // A frame passes after each touch command, so two fingers put down by two lines land one frame
    // apart.
    return false;
}

bool Script::runTouchUp(const ScriptCommand& c) {
    const int finger = std::stoi(c.args[0]);
    auto it = held_.find(finger);
    if (it == held_.end()) {
        fail(c, "finger " + c.args[0] + " is not down");
        return false;
    }
    // Before the erase, which would invalidate the iterator that supplies the position.
    platform::Input::endTouch(finger, it->second);
    held_.erase(it);
    return false;
}

bool Script::runType(const ScriptCommand& c) {
    platform::Input::typeText(c.args[0]);
    return false;
}

bool Script::runMove(const ScriptCommand& c) {
    if (!insideWindow(c)) return false;
    platform::Input::movePointer({std::stof(c.args[0]), std::stof(c.args[1])});
    // True, so a press on the next line happens in the same frame as the move.
    return true;
}

// Without a point it presses wherever the pointer is. Nothing is queued to let go, so the button
// stays down until a later command releases it.
bool Script::runPress(const ScriptCommand& c) {
    if (!c.args.empty()) {
        if (!insideWindow(c)) return false;
        platform::Input::movePointer({std::stof(c.args[0]), std::stof(c.args[1])});
    }
    platform::Input::pressButton(0);
    return false;
}

bool Script::runRelease(const ScriptCommand&) {
    platform::Input::releaseButton(0);
    return false;
}

bool Script::runClick(const ScriptCommand& c) {
    if (!insideWindow(c)) return false;
    platform::Input::movePointer({std::stof(c.args[0]), std::stof(c.args[1])});
    platform::Input::pressButton(0);
    nextFrame_.push_back([] { platform::Input::releaseButton(0); });
    return false;
}

bool Script::runKey(const ScriptCommand& c) {
    // keyFault() refused unknown names in parse(), so the optional holds a key here.
    platform::KeyCode key = *platform::keyFromName(c.args[0]);
    platform::Input::pressKey(key);
    nextFrame_.push_back([key] { platform::Input::releaseKey(key); });
    return false;
}

// Queues no release, unlike runKey(), so the key stays down across the following commands until it
// is released.
bool Script::runKeyDown(const ScriptCommand& c) {
    platform::Input::pressKey(*platform::keyFromName(c.args[0]));
    return false;
}

bool Script::runKeyUp(const ScriptCommand& c) {
    platform::Input::releaseKey(*platform::keyFromName(c.args[0]));
    return false;
}

bool Script::runWindow(const ScriptCommand& c) {
    // The window (or the headless picture) takes the new size, as a resize by the user would.
    platform::Screen::setResolution(std::stoi(c.args[0]), std::stoi(c.args[1]), platform::Screen::fullScreen());
    return false;
}

bool Script::runScreenshot(const ScriptCommand& c) {
    auto* display = platform::Display::current();
    if (!display) {
        fail(c, "no display to take a screenshot from");
        return false;
    }
    std::string name = c.args[0];
    // Adds the ending only when it is missing: "title" becomes "title.png" and "title.png" stays.
    // Case counts, so "a.PNG" becomes "a.PNG.png".
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) name += ".png";
    auto file = screenshots_ / name;
    // A folder that cannot be made or a picture that cannot be saved ends the script through
    // fail(), with its line number, instead of throwing out of advance().
    try {
        std::filesystem::create_directories(screenshots_);
        display->saveScreenshot(file);
        std::cout << "screenshot: " << file.string() << std::endl;
    } catch (const std::exception& e) {
        fail(c, e.what());
        return false;
    }
    return true;
}

void Script::slide(platform::Vec2 a, platform::Vec2 b, std::function<void(platform::Vec2)> at,
                   std::function<void()> end) {
    // Starts at 1 because the caller has already pressed at a. From x 100 to x 220 the steps are
    // 110, 120 and so on, with 220 at the twelfth.
    for (int i = 1; i <= kDragFrames; ++i) {
        const float t = static_cast<float>(i) / kDragFrames;
        frameSteps_.push_back([a, b, t, at] { at({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}); });
    }
    // Queued as a step of its own, so the release comes one frame after the pointer has reached b.
    frameSteps_.push_back(std::move(end));
}

// The lowest number with no entry in held_: with 0 and 2 down it gives 1.
int Script::freeFinger() const {
    int finger = 0;
    while (held_.count(finger)) ++finger;
    return finger;
}

void Script::tap(platform::Vec2 at) {
    const int finger = freeFinger();
    // Entered at once and erased with the release in the next frame, so held_ shows the finger as
    // down for as long as the touch lasts.
    held_[finger] = at;
    platform::Input::beginTouch(finger, at);
    nextFrame_.push_back([this, at, finger] {
        platform::Input::endTouch(finger, at);
        held_.erase(finger);
    });
}

}  // namespace app
