#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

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
        if (tokens.empty() || tokens[0][0] == '#') continue;
        ScriptCommand c{number, tokens[0], {tokens.begin() + 1, tokens.end()}};
        double seconds = 0;
        if (c.name == "wait") {
            if (c.args.size() != 1 || !parseSeconds(c.args[0], seconds)) bad("usage: wait SECONDS");
        } else if (c.name == "expect-scene" || c.name == "expect-log") {
            if (c.args.size() != 1) bad("usage: " + c.name + (c.name == "expect-log" ? " \"TEXT\"" : " NAME"));
        } else if (c.name == "quit") {
            if (!c.args.empty()) bad("usage: quit");
        } else {
            bad("unknown command \"" + c.name + "\"");
        }
        script.commands_.push_back(std::move(c));
    }
    return script;
}

Script Script::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parse(buffer.str(), path);
}

void Script::fail(const ScriptCommand& c, const std::string& message) {
    std::cerr << file_ << ":" << c.line << ": " << message << std::endl;
    platform::Engine::current().quit(1);
    next_ = commands_.size();
    waitUntil_.reset();
}

void Script::advance() {
    auto& engine = platform::Engine::current();
    if (engine.quitting()) return;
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
        if (c.name == "expect-scene") {
            const std::string& active = engine.scenes().activeSceneName();
            if (active != c.args[0]) return fail(c, "expected scene \"" + c.args[0] + "\", the active scene is \"" + active + "\"");
        } else if (c.name == "expect-log") {
            if (!log_ || !log_->contains(c.args[0])) return fail(c, "expected a log line containing \"" + c.args[0] + "\"");
        } else if (c.name == "quit") {
            engine.quit(0);
            return;
        }
    }
}

}  // namespace app
