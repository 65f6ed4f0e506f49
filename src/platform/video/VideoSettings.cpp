#include "platform/video/VideoSettings.h"

#include "platform/core/Engine.h"
#include "platform/net/NetSettings.h"
#include "platform/scene/SceneManager.h"

namespace platform {

VideoSettings& VideoSettings::current() { return currentContext().get<VideoSettings>(); }

VideoSettings::Timing VideoSettings::effectiveTiming() const {
    if (timing != Timing::Auto) return timing;
    if (Engine::exists() && Engine::current().scenes().waitsForAsyncLoads()) return Timing::GameClock;
    return Timing::RealTime;
}

std::filesystem::path VideoSettings::authorityFile() {
    const auto& extra = net::NetSettings::current().extraAuthorityFile;
    if (!extra.empty()) return extra;
    for (const char* bundle : {"/etc/ssl/certs/ca-certificates.crt", "/etc/pki/tls/certs/ca-bundle.crt"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(bundle, ec)) return bundle;
    }
    return {};
}

}  // namespace platform
