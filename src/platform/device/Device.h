#pragma once
// The device: screen sleep, the pointer cursor, crash-report metadata.

#include <string>

namespace platform {

class Device {
public:
    // The display never dims or sleeps while the application runs.
    static void setNeverSleep();
    static bool neverSleep();
    // Back to the platform's default pointer cursor.
    static void resetCursor();
    static int cursorResets();
    // Metadata attached to crash reports (kept in memory on the desktop).
    static void setCrashMetadata(const std::string& key, const std::string& value);
    static std::string crashMetadata(const std::string& key);
};

}  // namespace platform
