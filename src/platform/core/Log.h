#pragma once
// The platform log: information, warning, error and exception lines, thread-safe.
// Every line goes to every sink; tests add a capture sink, the program a console sink.

#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3 };

// The level's name as log lines print it ("Info", "Warning", ...). Any thread.
std::string_view logLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    // Called under the log's lock, from whichever thread logged.
    virtual void write(const LogLine& line) = 0;
};

// Every function of Log may be called from any thread, and none throws: a sink that fails
// loses the line.
class Log {
public:
    // Logs an information line.
    static void info(std::string_view text) noexcept;
    // Logs a warning line.
    static void warning(std::string_view text) noexcept;
    // Logs an error line.
    static void error(std::string_view text) noexcept;
    // Logs an exception: its message, and a context when given.
    static void exception(const std::exception& e, std::string_view context = {}) noexcept;
    // Logs a caught exception of any type (a non-standard one as "unknown exception").
    static void exception(std::exception_ptr e, std::string_view context = {}) noexcept;
    // Logs a line at a level.
    static void write(LogLevel level, std::string_view text) noexcept;

    using SinkId = std::size_t;
    // Sends every later line to the sink too; returns the id that removes it.
    static SinkId addSink(std::shared_ptr<LogSink> sink);
    // Stops sending lines to a sink; an unknown id does nothing.
    static void removeSink(SinkId id);
};

// Keeps every line; lookups are for tests and the script runner.
// Every function may be called from any thread.
class CaptureSink final : public LogSink {
public:
    // Keeps the line.
    void write(const LogLine& line) override;
    // A copy of every line kept, oldest first.
    std::vector<LogLine> lines() const;
    // Whether a line contains the fragment (at the level, in the second form).
    bool contains(std::string_view fragment) const;
    bool contains(LogLevel level, std::string_view fragment) const;
    // How many lines contain the fragment (at the level, in the second form).
    std::size_t count(std::string_view fragment) const;
    std::size_t count(LogLevel level, std::string_view fragment) const;
    // Forgets every line.
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

// Prints lines at or above a level to standard error.
class ConsoleSink final : public LogSink {
public:
    // Prints lines of `minimum` and above.
    explicit ConsoleSink(LogLevel minimum);
    // Prints the line when its level is high enough.
    void write(const LogLine& line) override;

private:
    LogLevel minimum_;
    std::shared_ptr<void> logger_;
};

// Keeps a capture sink installed for its lifetime.
class ScopedLogCapture {
public:
    // Installs a fresh capture sink.
    ScopedLogCapture();
    // Removes it.
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    // The capture sink.
    CaptureSink& operator*() { return *sink_; }
    CaptureSink* operator->() { return sink_.get(); }

private:
    std::shared_ptr<CaptureSink> sink_;
    Log::SinkId id_;
};

}  // namespace platform
