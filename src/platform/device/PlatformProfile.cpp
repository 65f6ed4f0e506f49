#include "platform/device/PlatformProfile.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<int> chosen{-1};
}  // namespace

DeviceKind PlatformProfile::buildKind() {
#ifdef __ANDROID__
    return DeviceKind::Mobile;
#else
    return DeviceKind::Desktop;
#endif
}

DeviceKind PlatformProfile::current() {
    const int kind = chosen.load(std::memory_order_relaxed);
    return kind < 0 ? buildKind() : static_cast<DeviceKind>(kind);
}

void PlatformProfile::use(DeviceKind kind) { chosen.store(static_cast<int>(kind), std::memory_order_relaxed); }

void PlatformProfile::reset() { chosen.store(-1, std::memory_order_relaxed); }

std::optional<DeviceKind> PlatformProfile::parse(std::string_view name) {
    if (name == "desktop") return DeviceKind::Desktop;
    if (name == "mobile") return DeviceKind::Mobile;
    return std::nullopt;
}

std::string_view PlatformProfile::name(DeviceKind kind) { return kind == DeviceKind::Mobile ? "mobile" : "desktop"; }

}  // namespace platform
