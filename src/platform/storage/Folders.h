#pragma once
// The application's folders: persistent data (save files, the preference store, downloaded
// videos), the user's documents, and application data.
//
// On Linux they follow the XDG conventions; `--data-dir DIR` puts all three under one folder for a
// run, and tests point them at a fresh temporary folder. Nothing is created here: writers create
// what they need.

#include <filesystem>
#include <string_view>

namespace platform::storage {

struct FolderSet {
    std::filesystem::path persistentData;
    std::filesystem::path documents;
    std::filesystem::path appData;
};

class Folders {
public:
    // persistentData = $XDG_DATA_HOME/<product> (default ~/.local/share/<product>);
    // documents = XDG_DOCUMENTS_DIR of ~/.config/user-dirs.dirs (default ~/Documents);
    // appData = $XDG_CONFIG_HOME (default ~/.config).
    static FolderSet xdg(std::string_view product);
    // persistentData = dir, documents = dir/Documents, appData = dir/AppData.
    static FolderSet under(const std::filesystem::path& dir);
    // The file the start-up writes and removes to see that the persistent data folder can be
    // written, and the sub-folders under() keeps beside the data: names no download may take.
    static constexpr const char* kWriteProbe = ".write-probe";
    static constexpr const char* kDocumentsFolder = "Documents";
    static constexpr const char* kAppDataFolder = "AppData";

    // The folders of the current engine (each engine has its own; see EngineOptions::folders).
    static void use(FolderSet folders);
    static void useDataDir(const std::filesystem::path& dir) { use(under(dir)); }
    // Until use() is called: xdg("magazine").
    static FolderSet current();
    // Whether use() was called since the engine started.
    static bool isSet();
    static std::filesystem::path persistentData();
    static std::filesystem::path documents();
    static std::filesystem::path appData();
};

}  // namespace platform::storage
