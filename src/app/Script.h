#pragma once
// A script drives a run without a person, one command per line:
//   wait SECONDS | expect-scene NAME | expect-log "TEXT" | quit
// Blank lines and lines starting with '#' are skipped.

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
    bool finished() const { return next_ >= commands_.size() && !waitUntil_; }

    // The log lines the run has written, for expect-log.
    void setLog(std::shared_ptr<platform::CaptureSink> log) { log_ = std::move(log); }

private:
    void fail(const ScriptCommand& c, const std::string& message);
    std::string file_;
    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
    std::optional<double> waitUntil_;
    std::shared_ptr<platform::CaptureSink> log_;
};

}  // namespace app
