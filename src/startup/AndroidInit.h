#pragma once
// Load-time set-up of the platform: the built-in usage analytics are switched off before the
// first scene is built.

class AndroidInit {
public:
    static void DisableAnalytcs();
    // Registers DisableAnalytcs with the engine's scene manager as a load-time hook.
    static void registerLoadTimeHook();
};
