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

class Log {
public:
    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
    // Logs an exception: its message, and a context when given.
    static void exception(const std::exception& e, std::string_view context = {});
    static void exception(std::exception_ptr e, std::string_view context = {});
    static void write(LogLevel level, std::string_view text);

    using SinkId = std::size_t;
    static SinkId addSink(std::shared_ptr<LogSink> sink);
    static void removeSink(SinkId id);
};

// Keeps every line; lookups are for tests and the script runner.
class CaptureSink final : public LogSink {
public:
    void write(const LogLine& line) override;
    std::vector<LogLine> lines() const;
    bool contains(std::string_view fragment) const;
    bool contains(LogLevel level, std::string_view fragment) const;
    std::size_t count(std::string_view fragment) const;
    std::size_t count(LogLevel level, std::string_view fragment) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

// Prints lines at or above a level to standard error.
class ConsoleSink final : public LogSink {
public:
    explicit ConsoleSink(LogLevel minimum);
    void write(const LogLine& line) override;

private:
    LogLevel minimum_;
    std::shared_ptr<void> logger_;
};

// Keeps a capture sink installed for its lifetime.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    CaptureSink& operator*() { return *sink_; }
    CaptureSink* operator->() { return sink_.get(); }

private:
    std::shared_ptr<CaptureSink> sink_;
    Log::SinkId id_;
};

}  // namespace platform
