/*
 * Turns messages and exceptions into lines and hands each one to the sinks of the current engine's
 * log. The level functions and both exception overloads end in Log::write, which walks the sink
 * list under the state's mutex. Adding and removing a sink take the same mutex, so the list cannot
 * change in the middle of a line. The sinks defined here either store lines for later lookup or
 * print them, and a scoped object pairs adding a capture sink with removing it.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/core/EngineContext.h"
#include "platform/core/ModuleStates.h"

namespace platform {

namespace {

struct SinkEntry {
    Log::SinkId id;
    std::shared_ptr<LogSink> sink;
};

// The sinks of one engine's log (outside any engine, of the detached context's).
struct LogState {
    // Held while the sinks run and not recursive: a sink's write must not log, add or remove sinks
    // on the same log.
    std::mutex mutex;
    std::vector<SinkEntry> sinks;
    // Grows with every add and is not reused, so a stale id cannot hit a later sink of this log.
    Log::SinkId nextId = 1;
};

LogState& state() { return currentContext().get<LogState>(); }
}  // namespace

// The engine's first state, so that it is destroyed last: the others' destructors may log.
void detail::makeLogState(EngineContext& context) { context.get<LogState>(); }
const detail::ModuleStateMaker logState(detail::StateRank::Log, detail::makeLogState);

std::string_view logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}

// Logging never throws: it runs in the handlers of other failures (out of memory among them),
// where a second exception would end the process. A sink that fails loses that line; the other
// sinks still get it.
void Log::write(LogLevel level, std::string_view text) noexcept {
    try {
        LogLine line{level, std::string(text)};
        // Inside the try because finding the state or taking the lock may throw too.
        auto& s = state();
        std::lock_guard lock(s.mutex);
        for (auto& entry : s.sinks) {
            try {
                entry.sink->write(line);
            } catch (...) {
            }
        }
    } catch (...) {
    }
}

void Log::info(std::string_view text) noexcept { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) noexcept { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) noexcept { write(LogLevel::Error, text); }

void Log::exception(const std::exception& e, std::string_view context) noexcept {
    try {
        std::string text = context.empty() ? std::string(e.what()) : std::string(context) + ": " + e.what();
        write(LogLevel::Exception, text);
    } catch (...) {
        // No memory for the joined text: the message alone.
        write(LogLevel::Exception, e.what());
    }
}

void Log::exception(std::exception_ptr e, std::string_view context) noexcept {
    try {
        // A null pointer throws nothing here, so no line is logged.
        if (e) std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        exception(ex, context);
    } catch (...) {
        try {
            write(LogLevel::Exception, context.empty() ? std::string("unknown exception")
                                                       : std::string(context) + ": unknown exception");
        } catch (...) {
            write(LogLevel::Exception, "unknown exception");
        }
    }
}

// The same sink added twice gets two entries and receives each line twice, until both ids are
// removed.
Log::SinkId Log::addSink(std::shared_ptr<LogSink> sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    SinkId id = s.nextId++;
    s.sinks.push_back({id, std::move(sink)});
    return id;
}

// Must run with the same engine current as the addSink call: ids are counted per log, so elsewhere
// the same number may name another sink. Taking the lock also waits for a line being written.
void Log::removeSink(SinkId id) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void CaptureSink::write(const LogLine& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
}

std::vector<LogLine> CaptureSink::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// Takes no lock itself, since count locks the same non-recursive mutex.
bool CaptureSink::contains(std::string_view fragment) const { return count(fragment) > 0; }

bool CaptureSink::contains(LogLevel level, std::string_view fragment) const {
    return count(level, fragment) > 0;
}

// An empty fragment is found in every line, so it counts them all.
std::size_t CaptureSink::count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

std::size_t CaptureSink::count(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    }));
}

void CaptureSink::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

ConsoleSink::ConsoleSink(LogLevel minimum) : minimum_(minimum) {
    // Built directly instead of through spdlog's registry, so several console sinks can share the
    // name.
    auto logger = std::make_shared<spdlog::logger>(
        "magazine", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    logger->set_pattern("%H:%M:%S.%e %^%l%$ %v");
    // Lets every level through the logger, leaving minimum_ as the only filter.
    logger->set_level(spdlog::level::trace);
    logger_ = logger;
}

void ConsoleSink::write(const LogLine& line) {
    // With a minimum of Warning (1), Info (0) stops here and Error (2) is printed.
    if (static_cast<int>(line.level) < static_cast<int>(minimum_)) return;
    auto& logger = *static_cast<spdlog::logger*>(logger_.get());
    switch (line.level) {
        // The text goes in as an argument, so braces in it are not read as format fields.
        case LogLevel::Info: logger.info("{}", line.text); break;
        case LogLevel::Warning: logger.warn("{}", line.text); break;
        case LogLevel::Error: logger.error("{}", line.text); break;
        case LogLevel::Exception: logger.critical("{}", line.text); break;
    }
}

// Relies on sink_ being declared before id_: it must exist when addSink copies it.
ScopedLogCapture::ScopedLogCapture()
    : sink_(std::make_shared<CaptureSink>()), id_(Log::addSink(sink_)) {}

ScopedLogCapture::~ScopedLogCapture() { Log::removeSink(id_); }

}  // namespace platform
