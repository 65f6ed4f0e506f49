/*
 * Turns a folder into a list of sizes and paths, and uses such a list to copy a packed folder out
 * to plain files. listFolder feeds fileList; parseFileList reads that text back, and unpack takes
 * its entries one by one through copyPacked, comparing the bytes copied with the size listed. The
 * marker file decides whether there is work to do: unpack reads it first, removes it before the
 * first copy and writes it after the last. onDevice supplies the Android folders and logs the
 * progress.
 */
#include "platform/storage/PackedProduct.h"

#include <SDL.h>
#ifdef __ANDROID__
#include <SDL_system.h>
#endif

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Files.h"

namespace platform::storage {

namespace fs = std::filesystem;

namespace {

struct RwCloser {
    void operator()(SDL_RWops* rw) const {
        if (rw) SDL_RWclose(rw);
    }
};
using Rw = std::unique_ptr<SDL_RWops, RwCloser>;

Rw openPacked(const std::string& path) {
    Rw rw(SDL_RWFromFile(path.c_str(), "rb"));
    if (!rw) throw std::runtime_error(path + ": cannot be read: " + SDL_GetError());
    return rw;
}

std::string readPackedText(const std::string& path) {
    Rw rw = openPacked(path);
    std::string text;
    std::array<char, 16384> buffer{};
    std::size_t n = 0;
    while ((n = SDL_RWread(rw.get(), buffer.data(), 1, buffer.size())) > 0) text.append(buffer.data(), n);
    return text;
}

// The loop condition is <= so that a trailing slash is caught: "scenes/" has 7 bytes, the second
// round starts at 7, finds an empty part and returns false. The same test refuses "a//b".
bool plainRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    // Read as unsigned so that UTF-8 bytes from 0x80 up pass; as negative signed values they would
    // count as below 0x20.
    for (unsigned char ch : path)
        if (ch < 0x20 || ch == 0x7f || ch == '\\') return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// Copies one packed file to `to` through a temporary file and a rename; returns its size.
std::uint64_t copyPacked(const std::string& from, const fs::path& to) {
    Rw rw = openPacked(from);
    auto files = FileSystem::current();
    files->createDirectories(to.parent_path());
    // The temporary file sits in the target's own folder, so the rename stays within one file
    // system: "scenes/Interface.json" is written as "scenes/.Interface.json.unpacking".
    const fs::path temp = to.parent_path() / ("." + to.filename().string() + ".unpacking");
    files->remove(temp);
    std::uint64_t total = 0;
    {
        auto out = files->createExclusive(temp);
        std::array<std::uint8_t, 65536> buffer{};
        std::size_t n = 0;
        // SDL_RWread returns 0 at the end of the file and on a read error alike. The total tells
        // them apart: unpack compares it with the listed size.
        while ((n = SDL_RWread(rw.get(), buffer.data(), 1, buffer.size())) > 0) {
            out->write(std::span<const std::uint8_t>(buffer.data(), n));
            total += n;
        }
        out->sync();
        out->close();
    }
    files->rename(temp, to);
    return total;
}

}  // namespace

std::vector<PackedProduct::Entry> PackedProduct::listFolder(const fs::path& folder) {
    std::vector<Entry> out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        std::string path = fs::relative(e.path(), folder).generic_string();
        // Compares the whole relative path, so only the two files at the top of the folder are
        // left out; a "sub/files.txt" is listed like other files.
        if (path == kFileList || path == kMarker) continue;
        out.push_back({path, e.file_size()});
    }
    // Directory iteration has no fixed order; sorting gives the same list for the same files.
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.path < b.path; });
    return out;
}

std::string PackedProduct::fileList(const std::vector<Entry>& entries) {
    std::string text;
    for (const Entry& e : entries) text += std::to_string(e.size) + " " + e.path + "\n";
    return text;
}

std::vector<PackedProduct::Entry> PackedProduct::parseFileList(std::string_view text, const std::string& label) {
    std::vector<Entry> out;
    int number = 0;
    while (!text.empty()) {
        ++number;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty()) continue;
        const auto where = label + ":" + std::to_string(number) + ": ";
        std::size_t space = line.find(' ');
        Entry entry;
        if (space == std::string_view::npos) throw std::runtime_error(where + "expected SIZE PATH");
        // from_chars takes neither a sign nor leading blanks, and p must reach the space: "14x2 a"
        // stops at the x and is refused, as is a number too large for 64 bits.
        auto [p, ec] = std::from_chars(line.data(), line.data() + space, entry.size);
        if (ec != std::errc() || p != line.data() + space) throw std::runtime_error(where + "expected SIZE PATH");
        entry.path = std::string(line.substr(space + 1));
        if (!plainRelativePath(entry.path))
            throw std::runtime_error(where + "\"" + entry.path + "\" is not a path inside the packed folder");
        out.push_back(std::move(entry));
    }
    return out;
}

bool PackedProduct::unpack(const std::string& packed, const fs::path& target, const std::string& version,
                           const std::function<void(std::size_t, std::size_t)>& progress) {
    const fs::path marker = target / std::string(kMarker);
    if (Files::exists(marker)) {
        try {
            if (Files::readAllText(marker) == version) return false;
        } catch (const std::exception&) {
            // An unreadable marker: unpack again.
        }
    }
    const std::string listPath = packed + "/" + std::string(kFileList);
    // The whole list is read and checked before the target is touched, so a missing or malformed
    // list leaves the earlier files and their marker as they were.
    const auto entries = parseFileList(readPackedText(listPath), listPath);
    Files::createDirectories(target);
    // Goes before the first copy: if the old marker outlived an interrupted unpack, a start with
    // that old version would accept a mixture of files.
    Files::remove(marker);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const std::string from = packed + "/" + e.path;
        // A failed write throws std::system_error naming the call and the path.
        const std::uint64_t size = copyPacked(from, target / fs::path(e.path));
        if (size != e.size)
            throw std::runtime_error(from + ": " + std::to_string(size) + " bytes unpacked, " +
                                     std::to_string(e.size) + " listed");
        if (progress) progress(i + 1, entries.size());
    }
    Files::writeAllText(marker, version);
    return true;
}

std::optional<fs::path> PackedProduct::onDevice(const std::string& version) {
#ifdef __ANDROID__
    const char* internal = SDL_AndroidGetInternalStoragePath();
    if (!internal) throw std::runtime_error(std::string("the internal storage cannot be reached: ") + SDL_GetError());
    const fs::path target = fs::path(internal) / "product";
    std::size_t lastTenth = 0;
    unpack("product", target, version, [&lastTenth](std::size_t done, std::size_t total) {
        // Integer division gives the completed tenths: with 3 files the calls yield 3, 6 and 10,
        // logged as 30%, 60% and 100%. The total is not zero here, because unpack reports only
        // after copying an entry.
        const std::size_t tenth = done * 10 / total;
        if (tenth != lastTenth) Log::info("Unpacking the product: " + std::to_string(tenth * 10) + "%");
        lastTenth = tenth;
    });
    return target;
#else
    (void)version;
    return std::nullopt;
#endif
}

}  // namespace platform::storage
