#pragma once
// The key/value preference store: texts under keys, kept in SQLite.
//
// The database is "preferences.db" in the persistent data folder, one table
// prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL), synchronous=FULL. Every change is committed
// at once, atomically and durably, so save() has nothing left to do and a crash never loses or
// tears a value that was set. The database is opened on first use, and again when the persistent
// data folder has changed. A database file that is not a database, or is corrupt, is moved aside
// (preferences.db.corrupt) with a warning and a fresh one is made.
//
// The store is used from the frame thread, so no call waits more than one frame (kBusyWait) for
// another process that holds the database: it fails with Busy instead, and the caller retries
// on a later frame. A connection is closed on every path where opening it fails.
//
// Thread-safe. Failures throw std::runtime_error.

#include <filesystem>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::storage {

class PreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.db";
    // How long a call waits for another connection's lock: less than a frame at 60 Hz.
    static constexpr std::chrono::milliseconds kBusyWait{12};

    // Another connection holds the database longer than kBusyWait.
    class Busy : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static bool hasKey(std::string_view key);
    static std::optional<std::string> find(std::string_view key);
    static std::string getString(std::string_view key, std::string_view defaultValue = {});
    static void setString(std::string_view key, std::string_view value);
    static void deleteKey(std::string_view key);
    static void deleteAll();
    // Every change is already on disk; kept for callers that ask the store to save itself.
    static void save();

    // Closes the database (before its folder is removed); the engine closes it when it ends.
    static void close();
    static std::filesystem::path databasePath();
};

}  // namespace platform::storage
