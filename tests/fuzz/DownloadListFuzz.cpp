// The download list a server sends: any text is either refused with std::invalid_argument, or
// names only plain files of the data folder, and writing what was read and reading it again
// gives the same entries.

#include <filesystem>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "video/IDownloadList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::text(data, size);
    VetraUtils::Video::DownloadListEntries entries;
    try {
        entries = VetraUtils::Video::readDownloadList(text);
    } catch (const std::invalid_argument&) {
        return 0;
    } catch (const std::exception& e) {
        fuzz::fail(std::string("an error other than invalid_argument: ") + e.what());
    }
    fuzz::check(entries.names.size() == entries.sizes.size(), "names and sizes differ in number");
    // Every name is a file right in the data folder: never a folder, never outside it.
    const std::filesystem::path folder = "/data";
    for (const auto& name : entries.names) {
        const auto path = (folder / name).lexically_normal();
        fuzz::check(path.parent_path() == folder && path.filename() == name, "a name leaves the folder: " + name);
        fuzz::check(VetraUtils::Video::isPlainFileName(name), "a listed name is not a plain file name: " + name);
    }
    for (auto s : entries.sizes) fuzz::check(s >= 0, "a negative size");
    // Written the way a server writes it, the list reads back the same.
    nlohmann::json list = nlohmann::json::object();
    for (std::size_t i = 0; i < entries.names.size(); ++i)
        list["file" + std::to_string(i)] = {{"name", entries.names[i]}, {"size", entries.sizes[i]}};
    VetraUtils::Video::DownloadListEntries again;
    try {
        again = VetraUtils::Video::readDownloadList(list.dump());
    } catch (const std::exception& e) {
        fuzz::fail(std::string("a written list is refused: ") + e.what());
    }
    fuzz::check(again.names == entries.names && again.sizes == entries.sizes, "the list changed on a second read");
    return 0;
}
