#pragma once
// The device: screen sleep, the pointer cursor, crash-report metadata. The state belongs to the
// running engine (a new engine starts from the defaults). Frame thread only.

#include <string>

namespace platform {

class Device {
public:
    // The display never dims or sleeps while the application runs.
    static void setNeverSleep();
    // Whether setNeverSleep was called.
    static bool neverSleep();
    // Back to the platform's default pointer cursor.
    static void resetCursor();
    // How many times the cursor was reset.
    static int cursorResets();
    // Metadata attached to crash reports (kept in memory on the desktop).
    static void setCrashMetadata(const std::string& key, const std::string& value);
    // The metadata of a key; empty when it was never set.
    static std::string crashMetadata(const std::string& key);
};

}  // namespace platform
