#pragma once
// A product folder packed with the application (on Android: in the package's assets) and read
// through SDL's file layer (SDL_RWFromFile), unpacked once per version of the application into
// a folder the rest of the program reads with plain file calls (libmpv opens movies by path, the
// scenes and resources are read as files).
//
// The packed folder carries "files.txt": one line per file, its size in bytes and its path
// relative to the folder ("1432 scenes/Interface.json"), written at build time by fileList().
// Unpacking copies each file through a temporary file and a rename, checks its size, and writes
// the marker ".unpacked" (the version) last, so an interrupted unpack is done again at the next
// start.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::storage {

class PackedProduct {
public:
    struct Entry {
        std::string path;  // relative, '/' between folders
        std::uint64_t size = 0;
    };
    static constexpr std::string_view kFileList = "files.txt";
    static constexpr std::string_view kMarker = ".unpacked";

    // The regular files under `folder`, sorted by path, with their sizes (files.txt left out).
    static std::vector<Entry> listFolder(const std::filesystem::path& folder);
    // The text of files.txt for these entries.
    static std::string fileList(const std::vector<Entry>& entries);
    // The entries of a files.txt. std::runtime_error naming `label` and the line for a line that
    // is not "SIZE PATH", or a path that is absolute, empty, has "." or ".." parts, a backslash or
    // a control character: a packed list never names a file outside the folder.
    static std::vector<Entry> parseFileList(std::string_view text, const std::string& label);

    // Unpacks the packed folder `packed` (an SDL_RWFromFile path: on Android relative to the
    // assets) into `target`, unless target's marker already holds `version`; returns whether it
    // copied. `progress(done, total)` is told after each file. std::runtime_error naming the file
    // for a file that cannot be read or written or whose size is not the listed one; the marker
    // is then not written.
    static bool unpack(const std::string& packed, const std::filesystem::path& target, const std::string& version,
                       const std::function<void(std::size_t, std::size_t)>& progress = {});

    // On Android: the product packed in the assets' folder "product", unpacked into the internal
    // storage's "product" folder (progress logged). Nothing on the desktop, whose product is a
    // folder already.
    static std::optional<std::filesystem::path> onDevice(const std::string& version);
};

}  // namespace platform::storage
