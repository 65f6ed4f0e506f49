#pragma once
// Where the movie of a request lies: a file of the product's own movies, a file kept offline in
// the persistent data folder, or an address (or folder) the movies are streamed from.

#include <filesystem>
#include <string>

#include "interface/MovieConfig.h"

// The places a product's movies come from.
struct MovieLocations {
    std::filesystem::path productDir;  // relative streaming bases are read from here
    std::filesystem::path assets;      // the product's own movies (STREAMING_ASSETS)
    std::filesystem::path offline;     // the persistent data folder (movies kept offline)
    bool offlineStorage = false;       // the OfflineVideoStorage setting
    std::string streamingBase;         // STREAMING_URL_BASE

    // The running product's places: <product>/streaming, the persistent data folder, the current
    // settings and the product configuration.
    static MovieLocations current();
};

struct MovieSource {
    // A file path or an http(s) address; empty when the movie cannot be had.
    std::string location;
    // Why not, when it cannot.
    std::string problem;
    bool streamed = false;
    explicit operator bool() const { return !location.empty(); }
};

// The folder a product's own movies (STREAMING_ASSETS) lie in.
std::filesystem::path movieAssetsFolder(const std::filesystem::path& productDir);

// Whether a movie name is a plain file name that may be joined to a folder or an address: not
// empty, not "." or "..", without "/", "\\", ":" or a control character.
bool isPlainMovieName(const std::string& name);

// What a streaming base is.
enum class StreamingBaseKind { Web, Folder, Unusable };
StreamingBaseKind streamingBaseKind(const std::string& base);

// STREAMING_ASSETS: the product's own file. NORMAL: the offline copy when offline storage is on
// and the file is there, else streamed from the streaming base + the name (an http(s) address,
// or a folder of the product when the base is a relative path), else nothing.
MovieSource resolveMovie(const MovieConfig& request, const MovieLocations& where);
