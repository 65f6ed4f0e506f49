#pragma once
// The platform's usage analytics. The desktop build collects nothing; the switches are kept so
// that the start-up can turn analytics off on every platform the same way. They are the current
// engine's, and each engine starts with both on. Frame thread only.

namespace platform {

class Analytics {
public:
    // Switches collection on or off.
    static void setEnabled(bool enabled);
    // Whether collection is on.
    static bool enabled();
    // Whether analytics start by themselves with the application.
    static void setInitializeOnStartup(bool on);
    static bool initializeOnStartup();
};

}  // namespace platform
