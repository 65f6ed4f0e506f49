/*
 * Answers two questions for a movie about to open: which clock it runs on and which certificate
 * authorities it accepts. The settings and the joined authority file are both kept in the current
 * engine context, so each engine has its own.
 */
#include "platform/video/VideoSettings.h"

#include <unistd.h>

#include <fstream>

#include "platform/core/Engine.h"
#include "platform/net/NetSettings.h"
#include "platform/resources/LoadedProduct.h"

namespace platform {

VideoSettings& VideoSettings::current() { return currentContext().get<VideoSettings>(); }

VideoSettings::Timing VideoSettings::effectiveTiming() const {
    if (timing != Timing::Auto) return timing;
    // exists() is asked first, so without an engine Auto falls through to RealTime.
    if (Engine::exists() && Engine::current().context().get<LoadedProduct>().waitsForAsyncLoads) return Timing::GameClock;
    return Timing::RealTime;
}

namespace {

std::filesystem::path systemBundle() {
    for (const char* bundle : {"/etc/ssl/certs/ca-certificates.crt", "/etc/pki/tls/certs/ca-bundle.crt"}) {
        // With the error_code overload a path that cannot be examined counts as absent instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(bundle, ec)) return bundle;
    }
    return {};
}

// The player takes one file of authorities: the system's and the product's own, joined once per
// engine into a temporary file that goes with the engine.
struct JoinedAuthorities {
    std::filesystem::path extra, file;
    ~JoinedAuthorities() {
        std::error_code ec;
        if (!file.empty()) std::filesystem::remove(file, ec);
    }
};

}  // namespace

std::filesystem::path VideoSettings::authorityFile() {
    const auto& extra = net::NetSettings::current().extraAuthorityFile;
    const std::filesystem::path system = systemBundle();
    if (extra.empty()) return system;
    if (system.empty()) return extra;
    auto& joined = currentContext().get<JoinedAuthorities>();
    // Only the path is compared: naming another extra file joins again, the same path reuses the
    // earlier result.
    if (joined.extra == extra && !joined.file.empty()) return joined.file;
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("magazine-authorities-" + std::to_string(::getpid()) + ".pem");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const auto& part : {system, extra}) {
        std::ifstream in(part, std::ios::binary);
        // The newline keeps one file's last PEM line apart from the next one's first. An
        // unreadable or empty part inserts nothing, which sets failbit on `out` and leads to the
        // fallback below.
        out << in.rdbuf() << "\n";
    }
    if (!out) return extra;  // the product's own servers still work
    joined.extra = extra;
    joined.file = file;
    return file;
}

}  // namespace platform
