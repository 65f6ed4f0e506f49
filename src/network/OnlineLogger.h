#pragma once
// The application's logging entry point for messages with a severity, tags and a stack trace,
// and the remote logger. Init makes one long-lived logger object; it gives the installation an
// identifier (preference "OnlineLogger"), asks the publisher's site whether remote logging is
// on, and if so sends the queued records once a second in one encrypted, signed batch.
//
// Log and LogException may be called from any thread. While remote logging is on they also
// queue their record for the sender. The keys are product settings (NetworkConfig), checked
// when the logger is made: a bad one turns remote logging off with a warning.

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "network/LogBatchCipher.h"
#include "platform/core/Component.h"
#include "platform/core/EngineOwned.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/reflection/Enum.h"

class OnlineLogger : public platform::Component {
    PLATFORM_COMPONENT(OnlineLogger)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("Made by the system: sends log messages to the logging server; a scene does not name it.");
    }

    enum class LogLevel {
        EMERGENCY = 0,
        ALERT = 1,
        CRITICAL = 2,
        ERROR = 3,
        WARNING = 4,
        NOTICE = 5,
        INFO = 6,
        DEBUG = 7
    };

    struct LogData {
        std::string uuid;
        std::string productID;
        std::string message;
        std::vector<std::string> tags;
        LogLevel level = LogLevel::INFO;
        std::string stackTrace;
        std::int32_t timestamp = 0;
        std::string NOnce;
    };
    struct LogDataContainer {
        explicit LogDataContainer(std::vector<LogData> logs) : logs(std::move(logs)) {}
        std::vector<LogData> logs;
        // {"logs":[{"uuid":...,"productID":...,"message":...,"tags":[...],"level":4,
        //  "stackTrace":...,"timestamp":...,"NOnce":"..."}]}, compact.
        std::string toJson() const;
    };

    static const std::vector<std::string>& FILE_TAG();
    // The most records waiting to be sent; later ones are dropped until the sender has run.
    static constexpr std::size_t kMaxUnsent = 10000;

    // Makes the logger once; later calls do nothing. Frame thread only.
    static void Init();
    // The logger; logs the error "Call Init first!" and gives none before Init.
    static OnlineLogger* Instance();

    static void Log(const std::string& message, const std::vector<std::string>& tags, LogLevel level,
                    const std::string& stackTrace);
    static void LogException(const std::exception& ex, const std::vector<std::string>* tags, LogLevel level);

    std::string UUID;
    std::string ProductID;
    bool IsQuitting = false;
    bool CanSend() const;
    // The records waiting to be sent (a copy, taken under the queue's lock).
    std::vector<LogData> Unsent() const;

protected:
    void onCreate() override;
    void update() override;
    void onApplicationQuit() override { IsQuitting = true; }

private:
    // What the logger shares with the threads that log.
    struct Queue {
        std::mutex lock;
        std::vector<LogData> unsent;
        std::atomic<bool> canSend = false;
        std::atomic<std::int64_t> utc = 0;
        std::string uuid, productID;  // set before canSend
    };

    void WriteLog(const std::string& message, const std::vector<std::string>& tags, LogLevel level,
                  const std::string& stackTrace);
    static void enqueue(Queue& queue, const std::string& message, const std::vector<std::string>& tags,
                        LogLevel level, const std::string& stackTrace);
    static platform::Routine SwitchCheck(OnlineLogger* self);
    // Stores a new installation identifier once the frame under way has been drawn.
    static platform::Routine StoreIdentifier(std::string value);
    static platform::Routine Sender(OnlineLogger* self);
    static platform::Routine SendBatch(OnlineLogger* self);
    static std::shared_ptr<Queue> queueOfRunningEngine();

    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
    std::optional<LogBatchCipher> Crypto;

    static inline platform::EngineOwned<platform::Ref<OnlineLogger>, OnlineLogger> _Instance;
    static inline platform::EngineOwned<platform::Ref<platform::SceneObject>, OnlineLogger> Host;
};

template <>
struct platform::EnumNames<OnlineLogger::LogLevel> {
    using L = OnlineLogger::LogLevel;
    static constexpr std::pair<std::string_view, L> values[] = {
        {"EMERGENCY", L::EMERGENCY}, {"ALERT", L::ALERT},   {"CRITICAL", L::CRITICAL}, {"ERROR", L::ERROR},
        {"WARNING", L::WARNING},     {"NOTICE", L::NOTICE}, {"INFO", L::INFO},         {"DEBUG", L::DEBUG}};
};
