#pragma once
// A script drives a run without a person, one command per line:
//   wait SECONDS | wait-scene NAME [TIMEOUT] | expect-scene NAME | expect-log "TEXT" | quit
//   move X Y | press [X Y] | release | click X Y | key NAME | screenshot NAME
//   click-object NAME | drag X1 Y1 X2 Y2 | type "TEXT" | expect-active NAME | expect-inactive NAME
// Positions are screen pixels from the bottom-left corner. A click presses the primary button
// for one frame and releases it in the next; a key is pressed for one frame. A screenshot is
// written as NAME.png into the screenshots folder.
// wait-scene runs frames until NAME is the active scene with no load pending, failing after
// TIMEOUT seconds of game time (30 when not given). A pointer position outside the window is an
// error. A '#' that starts a word starts a comment, to the end of the line.
// click-object presses and releases at the screen centre of the active object of that name (an
// interface element's rectangle, a sprite's bounds). drag presses at the first point, moves to
// the second over 12 frames and releases there. type hands the text to the keyboard's text input
// in one frame.
// Touches: tap X Y puts a finger down for one frame and lifts it in the next; tap-object NAME
// taps the screen centre of the object as click-object clicks it; swipe X1 Y1 X2 Y2 puts a finger
// down at the first point, moves it to the second over 12 frames and lifts it there; touch-down
// FINGER X Y, touch-move FINGER X Y and touch-up FINGER drive fingers 0 to 9 one by one (several
// may be down at once). tap and swipe take the lowest finger not held down.
// `platform desktop|mobile`, before every other command, asks for the run's device kind.

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/math/Vec3.h"

namespace app {

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

class Script {
public:
    // std::runtime_error naming the line for an unknown command or bad arguments.
    static Script parse(const std::string& text, const std::string& fileLabel);
    static Script load(const std::string& path);

    // The device kind the script asks for ("desktop" or "mobile"), if it names one.
    const std::optional<std::string>& platform() const { return platform_; }
    // std::runtime_error naming the first command of the mouse (move, press, release, click,
    // click-object, drag): a run as a phone or tablet takes touches only.
    void refuseMouseCommands() const;

    // Runs commands until one needs frames to pass. Called between frames.
    void advance();
    bool finished() const {
        return next_ >= commands_.size() && !waitUntil_ && !sceneWait_ && nextFrame_.empty() && frameSteps_.empty();
    }

    // The log lines the run has written, for expect-log.
    void setLog(std::shared_ptr<platform::CaptureSink> log) { log_ = std::move(log); }
    void setScreenshotDir(std::filesystem::path dir) { screenshots_ = std::move(dir); }

private:
    struct Command;
    // Every command, with its argument form and what it does (Script.cpp).
    static const std::vector<Command>& commandTable();
    static const Command* commandNamed(const std::string& name);

    // The frame's pending release or drag step; false while a drag goes on.
    bool frameActionsDone();
    // Whether a wait or wait-scene is over (false, too, when it failed).
    bool waitsOver();

    // The commands, by name; each returns whether the next command runs in this frame.
    bool runWait(const ScriptCommand& c);
    bool runWaitScene(const ScriptCommand& c);
    bool runExpectScene(const ScriptCommand& c);
    bool runExpectLog(const ScriptCommand& c);
    bool runQuit(const ScriptCommand& c);
    bool runExpectActive(const ScriptCommand& c);
    bool runExpectInactive(const ScriptCommand& c);
    bool runOnObject(const ScriptCommand& c);
    bool runSlide(const ScriptCommand& c);
    bool runTap(const ScriptCommand& c);
    bool runTouch(const ScriptCommand& c);
    bool runTouchUp(const ScriptCommand& c);
    bool runType(const ScriptCommand& c);
    bool runMove(const ScriptCommand& c);
    bool runPress(const ScriptCommand& c);
    bool runRelease(const ScriptCommand& c);
    bool runClick(const ScriptCommand& c);
    bool runKey(const ScriptCommand& c);
    bool runKeyDown(const ScriptCommand& c);
    bool runKeyUp(const ScriptCommand& c);
    bool runWindow(const ScriptCommand& c);
    bool runScreenshot(const ScriptCommand& c);

    void fail(const ScriptCommand& c, const std::string& message);
    bool insideWindow(const ScriptCommand& c);
    bool insideWindow(const ScriptCommand& c, const std::string& x, const std::string& y);
    // Queues, for the coming frames, `at` of each point from a to b (12 frames), then `end`.
    void slide(platform::Vec2 a, platform::Vec2 b, std::function<void(platform::Vec2)> at, std::function<void()> end);
    int freeFinger() const;
    void tap(platform::Vec2 at);
    std::optional<std::string> platform_;
    // The fingers down, with where they are.
    std::map<int, platform::Vec2> held_;
    struct SceneWait {
        std::string name;
        double until;
        std::size_t command;
    };
    std::optional<SceneWait> sceneWait_;
    std::string file_;
    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
    std::optional<double> waitUntil_;
    // What a click or a key does one frame later (the release).
    std::vector<std::function<void()>> nextFrame_;
    // What a drag does in each of its coming frames, in order.
    std::deque<std::function<void()>> frameSteps_;
    std::filesystem::path screenshots_ = ".";
    std::shared_ptr<platform::CaptureSink> log_;
};

}  // namespace app
