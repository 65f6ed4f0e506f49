/*
 * Finds where a requested movie can be played from. MovieLocations::current gathers the folders,
 * the offline setting and the streaming base; resolveMovie then works only from the request and
 * those values, apart from looking at the disk. It returns either a location or a problem text. A
 * file is confirmed to exist before its path is returned, whereas a web address is built without
 * contacting the server.
 */
#include "video/MovieSource.h"

#include "persistence/SettingsFactory.h"
#include "platform/core/Engine.h"
#include "platform/crypto/UriEscape.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Folders.h"
#include "startup/ProductConfig.h"

namespace fs = std::filesystem;

fs::path movieAssetsFolder(const fs::path& productDir) { return productDir / "streaming"; }

MovieLocations MovieLocations::current() {
    MovieLocations where;
    // Each source is optional. Without an engine or a product, productDir stays empty and assets
    // becomes the relative folder "streaming"; without settings, offline storage stays off;
    // without a configuration, the streaming base stays empty and so is unusable.
    if (platform::Engine::exists())
        if (auto& product = platform::Engine::current().scenes().product()) where.productDir = product->dir();
    where.assets = movieAssetsFolder(where.productDir);
    where.offline = platform::storage::Folders::persistentData();
    if (auto* settings = VetraUtils::Data::SettingsFactory::Settings()) where.offlineStorage = settings->OfflineVideoStorage();
    if (auto* config = ProductConfig::getInstance()) where.streamingBase = config->STREAMING_URL_BASE;
    return where;
}

bool isPlainMovieName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7f) return false;
    return true;
}

StreamingBaseKind streamingBaseKind(const std::string& base) {
    if (base.rfind("https://", 0) == 0 || base.rfind("http://", 0) == 0)
        return base.size() > base.find("//") + 2 ? StreamingBaseKind::Web : StreamingBaseKind::Unusable;
    if (base.empty() || base == "UNDEFINED" || base.find(':') != std::string::npos || base.front() == '/' ||
        base.front() == '\\')
        return StreamingBaseKind::Unusable;
    // A relative folder of the product, which it may not leave.
    for (auto& part : fs::path(base))
        if (part == "..") return StreamingBaseKind::Unusable;
    return StreamingBaseKind::Folder;
}

namespace {

bool isFile(const fs::path& p) {
    std::error_code ec;
    // The error_code form makes a path that cannot be examined count as no file instead of
    // throwing.
    return fs::is_regular_file(p, ec);
}

}  // namespace

MovieSource resolveMovie(const MovieConfig& request, const MovieLocations& where) {
    MovieSource out;
    const std::string& name = request.targetMovie;
    // Checked before any join, because a name such as "../a.mp4" would lead out of the folder it
    // is joined to.
    if (!isPlainMovieName(name)) {
        out.problem = "\"" + name + "\" is not a plain file name";
        return out;
    }
    if (request.type == MovieConfig::MovieType::STREAMING_ASSETS) {
        fs::path file = where.assets / name;
        if (isFile(file)) out.location = file.string();
        else out.problem = "the product has no movie " + file.string();
        return out;
    }
    // A missing offline copy is no failure; the search goes on to the streaming base.
    if (where.offlineStorage) {
        fs::path file = where.offline / name;
        if (isFile(file)) {
            out.location = file.string();
            return out;
        }
    }
    switch (streamingBaseKind(where.streamingBase)) {
        case StreamingBaseKind::Web:
            out.location = where.streamingBase + platform::crypto::uriEscapeDataString(name);
            out.streamed = true;
            break;
        case StreamingBaseKind::Folder: {
            fs::path file = where.productDir / where.streamingBase / name;
            if (isFile(file)) {
                out.location = file.string();
                // Counts as streamed although it is a local path, because it came from the
                // streaming base.
                out.streamed = true;
            } else {
                out.problem = "the movie is not stored offline and the streaming folder has no " + file.string();
            }
            break;
        }
        case StreamingBaseKind::Unusable:
            out.problem = "the movie is not stored offline and STREAMING_URL_BASE (\"" + where.streamingBase +
                          "\") is neither a web address nor a folder of the product";
            break;
    }
    return out;
}
