/*
 * Holds one device kind per engine and falls back to the build's own kind until one is chosen.
 */
#include "platform/device/PlatformProfile.h"

#include <atomic>

#include "platform/core/EngineContext.h"

namespace platform {

namespace {
// The engine's kind; -1 until chosen.
struct ProfileState {
    std::atomic<int> chosen{-1};
};

std::atomic<int>& chosen() { return currentContext().get<ProfileState>().chosen; }
}  // namespace

DeviceKind PlatformProfile::buildKind() {
#ifdef __ANDROID__
    return DeviceKind::Mobile;
#else
    return DeviceKind::Desktop;
#endif
}

DeviceKind PlatformProfile::current() {
    // Loaded once, so the test and the cast see the same value. Relaxed order is enough because no
    // other data is published through it.
    const int kind = chosen().load(std::memory_order_relaxed);
    // So -1 gives buildKind(), 0 Desktop and 1 Mobile.
    return kind < 0 ? buildKind() : static_cast<DeviceKind>(kind);
}

void PlatformProfile::use(DeviceKind kind) { chosen().store(static_cast<int>(kind), std::memory_order_relaxed); }

std::optional<DeviceKind> PlatformProfile::parse(std::string_view name) {
    // The match is exact: "Mobile" gives nothing.
    if (name == "desktop") return DeviceKind::Desktop;
    if (name == "mobile") return DeviceKind::Mobile;
    return std::nullopt;
}

std::string_view PlatformProfile::name(DeviceKind kind) { return kind == DeviceKind::Mobile ? "mobile" : "desktop"; }

}  // namespace platform
