/*
 * Works out where the application keeps its files: the set given to use() if there is one,
 * otherwise paths derived from the environment. The chosen set lives in the current engine's
 * context behind a mutex and is handed out as a copy, so a later use() does not change a set a
 * caller already holds. The derived paths are not cached: without a chosen set, each current()
 * reads the environment again.
 */
#include "platform/storage/Folders.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/EngineContext.h"
#include "platform/core/ModuleStates.h"

namespace platform::storage {
namespace {

namespace fs = std::filesystem;

// The folders the engine was told to use (any thread reads them).
struct FolderState {
    std::mutex mutex;
    std::optional<FolderSet> chosen;
};

FolderState& state() { return currentContext().get<FolderState>(); }

fs::path home() {
    // With HOME unset or empty, the default folders depend on the directory the program runs in.
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    return fs::current_path();
}

fs::path envOr(const char* name, const fs::path& fallback) {
    // XDG says relative paths in these variables are invalid and to be ignored.
    if (const char* v = std::getenv(name); v && *v && fs::path(v).is_absolute()) return v;
    return fallback;
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" in user-dirs.dirs, as xdg-user-dir reads it.
std::optional<fs::path> userDocumentsDir(const fs::path& configHome) {
    if (const char* v = std::getenv("XDG_DOCUMENTS_DIR"); v && *v && fs::path(v).is_absolute())
        return fs::path(v);
    std::ifstream in(configHome / "user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_DOCUMENTS_DIR=";
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // "$HOME/Documents" leaves /Documents after the cut, and relative_path() takes off the
        // slash: joining an absolute path would replace the home folder instead of extending it.
        if (value.rfind("$HOME", 0) == 0) return home() / fs::path(value.substr(5)).relative_path();
        // A relative path is passed over and the search goes on, so the first usable line wins.
        if (fs::path(value).is_absolute()) return fs::path(value);
    }
    return std::nullopt;
}

}  // namespace

FolderSet Folders::xdg(std::string_view product) {
    const fs::path h = home();
    const fs::path configHome = envOr("XDG_CONFIG_HOME", h / ".config");
    FolderSet set;
    // Only this folder gets the product's name; appData is the bare configuration folder.
    set.persistentData = envOr("XDG_DATA_HOME", h / ".local/share") / std::string(product);
    set.documents = userDocumentsDir(configHome).value_or(h / "Documents");
    set.appData = configHome;
    return set;
}

FolderSet Folders::under(const fs::path& dir) { return FolderSet{dir, dir / kDocumentsFolder, dir / kAppDataFolder}; }

void Folders::use(FolderSet folders) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.chosen = std::move(folders);
}

FolderSet Folders::current() {
    {
        // The lock ends with this block, so xdg() reads the environment and the user's file
        // without holding it.
        auto& s = state();
        std::lock_guard lock(s.mutex);
        if (s.chosen) return *s.chosen;
    }
    return xdg("magazine");
}

bool Folders::isSet() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.chosen.has_value();
}

// Each of these three takes its own snapshot; for folders that must belong together, call
// current() once, as use() may run in between.
fs::path Folders::persistentData() { return current().persistentData; }
fs::path Folders::documents() { return current().documents; }
fs::path Folders::appData() { return current().appData; }

}  // namespace platform::storage

void platform::detail::makeFolderState(EngineContext& context) { context.get<storage::FolderState>(); }
const platform::detail::ModuleStateMaker folderState(platform::detail::StateRank::Folders, platform::detail::makeFolderState);
