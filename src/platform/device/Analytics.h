#pragma once
// The platform's usage analytics. The desktop build collects nothing; the switches are kept so
// that the start-up can turn analytics off on every platform the same way. Frame thread only.

namespace platform {

class Analytics {
public:
    // Switches collection on or off.
    static void setEnabled(bool enabled) { enabled_ = enabled; }
    // Whether collection is on.
    static bool enabled() { return enabled_; }
    // Whether analytics start by themselves with the application.
    static void setInitializeOnStartup(bool on) { initializeOnStartup_ = on; }
    static bool initializeOnStartup() { return initializeOnStartup_; }

private:
    static inline bool enabled_ = true;
    static inline bool initializeOnStartup_ = true;
};

}  // namespace platform
