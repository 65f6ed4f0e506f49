#pragma once
// What kind of device the product runs as: a desktop (window, mouse and keyboard, the desktop's
// folders) or a phone or tablet (touch only, the device's internal and external storage, the
// movie of the home screen carried in the application). An Android build is a phone or tablet
// by itself; the desktop build runs as one with `--platform mobile` (or "platform": "mobile" in
// product.json), so everything a phone does can be run and tested on the desktop.
//
// Chosen for each engine as it is made (EngineOptions::device); read from any thread.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class DeviceKind { Desktop, Mobile };

class PlatformProfile {
public:
    // The kind chosen with use(); until then the build's own (Mobile on Android, else Desktop).
    static DeviceKind current();
    static void use(DeviceKind kind);
    // Whether the product runs as a phone or tablet.
    static bool isMobilePlatform() { return current() == DeviceKind::Mobile; }

    // "desktop" or "mobile"; nothing for any other text.
    static std::optional<DeviceKind> parse(std::string_view name);
    static std::string_view name(DeviceKind kind);
    // The kind an Android build is, whatever is asked (for docs and tests: "mobile" there).
    static DeviceKind buildKind();
};

}  // namespace platform
