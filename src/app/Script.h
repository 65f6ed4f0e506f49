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

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"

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

    // Runs commands until one needs frames to pass. Called between frames.
    void advance();
    bool finished() const {
        return next_ >= commands_.size() && !waitUntil_ && !sceneWait_ && nextFrame_.empty() && frameSteps_.empty();
    }

    // The log lines the run has written, for expect-log.
    void setLog(std::shared_ptr<platform::CaptureSink> log) { log_ = std::move(log); }
    void setScreenshotDir(std::filesystem::path dir) { screenshots_ = std::move(dir); }

private:
    void fail(const ScriptCommand& c, const std::string& message);
    bool insideWindow(const ScriptCommand& c);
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
