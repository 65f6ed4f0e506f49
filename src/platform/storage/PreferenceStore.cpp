/*
 * Keeps preferences in one SQLite table behind static calls. Each read or change takes the
 * engine's PreferenceState, locks its mutex, and lets db() return the connection for the current
 * folder, opening it if needed. Database then runs a prepared statement under a Use guard, which
 * leaves the statement ready for its next run. SQLite failures go through raiseFor, which
 * separates a held database from other errors; damage found while opening is instead handled
 * inside Database by moving the file aside.
 */
#include "platform/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/Folders.h"

namespace platform::storage {
namespace {

namespace fs = std::filesystem;

// The store's error for the connection's last failure: Busy when another connection holds the
// database, so the caller can try again later.
[[noreturn]] void raiseFor(sqlite3* db, const std::string& message) {
    // Extended result codes are switched on, so the low byte is taken to get the primary code:
    // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xFF is 5, SQLITE_BUSY.
    const int code = db ? sqlite3_errcode(db) & 0xFF : SQLITE_NOMEM;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) throw PreferenceStore::Busy("preference store: " + message);
    throw std::runtime_error("preference store: " + message);
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        // When preparing fails, SQLite sets stmt_ to null, so nothing is left to finalize although
        // the destructor does not run for a constructor that throws.
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK)
            raiseFor(db, sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Resets a statement (and its bindings) whatever way the step ends.
class Use {
public:
    explicit Use(const Statement& s) : stmt_(s.get()) {}
    ~Use() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    sqlite3_stmt* operator*() const { return stmt_; }

private:
    sqlite3_stmt* stmt_;
};

class Database {
public:
    // A constructor that throws gets no destructor call, so open() closes its own connection on
    // failure. That also means the damaged file is no longer held open when moveAside() renames
    // it.
    explicit Database(const fs::path& path) : path_(path) {
        try {
            open();
        } catch (const Damaged&) {
            moveAside();
            open();
        }
    }
    ~Database() { close(); }

    const fs::path& path() const { return path_; }

    std::optional<std::string> find(std::string_view key) {
        Use use(*select_);
        bind(*use, 1, key);
        const int rc = sqlite3_step(*use);
        if (rc == SQLITE_ROW) {
            // The text is fetched before its byte count, so the count is that of the UTF-8 form.
            // The pointer belongs to the statement and ends with its reset; the returned string is
            // built before the Use guard runs.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(*use, 0));
            const int size = sqlite3_column_bytes(*use, 0);
            return std::string(text ? text : "", static_cast<std::size_t>(size));
        }
        if (rc != SQLITE_DONE) raise();
        return std::nullopt;
    }

    void set(std::string_view key, std::string_view value) {
        Use use(*upsert_);
        bind(*use, 1, key);
        bind(*use, 2, value);
        if (sqlite3_step(*use) != SQLITE_DONE) raise();
    }

    void remove(std::string_view key) {
        Use use(*delete_);
        bind(*use, 1, key);
        if (sqlite3_step(*use) != SQLITE_DONE) raise();
    }

    void removeAll() { exec("DELETE FROM prefs"); }

private:
    struct Damaged {};

    // Opens the connection; on any failure the connection is closed again before the error leaves.
    void open() {
        try {
            openConnection();
        } catch (...) {
            close();
            throw;
        }
    }

    // SQLITE_OPEN_NOMUTEX turns off SQLite's own locking of the connection. The callers make up
    // for it by holding PreferenceState::mutex through each use of the Database.
    void openConnection() {
        // sqlite3_open_v2 makes a handle even when it fails; close() releases it.
        if (sqlite3_open_v2(path_.c_str(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            throw std::runtime_error("preference store: cannot open " + path_.string() + ": " + message);
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, static_cast<int>(PreferenceStore::kBusyWait.count()));
        try {
            // SQLite reads the file lazily, so one that is not a database can open without
            // complaint and first fail in these statements. That is why damage is looked for here
            // and not at the open call.
            exec("PRAGMA synchronous=FULL");
            exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
        } catch (const std::runtime_error&) {
            // The connection still holds the code of the statement that failed. Damaged sends the
            // constructor to its second attempt; other errors, Busy among them, pass on unchanged.
            const int code = sqlite3_errcode(db_) & 0xFF;
            if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) throw Damaged{};
            throw;
        }
        // Prepared only now because SQLite resolves table names when preparing: prefs must already
        // exist.
        select_ = std::make_unique<Statement>(db_, "SELECT value FROM prefs WHERE key = ?1");
        upsert_ = std::make_unique<Statement>(db_,
                                              "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) "
                                              "DO UPDATE SET value = excluded.value");
        delete_ = std::make_unique<Statement>(db_, "DELETE FROM prefs WHERE key = ?1");
    }

    // The statements are finalized before the connection closes; sqlite3_close_v2 would otherwise
    // keep it alive until the last one is gone. Clearing db_ makes a repeated close harmless.
    void close() {
        select_.reset();
        upsert_.reset();
        delete_.reset();
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
    }

    void moveAside() {
        const fs::path aside = path_.string() + ".corrupt";
        std::error_code ec;
        fs::rename(path_, aside, ec);
        // A journal left beside the path would be taken for the new database's own, and SQLite
        // could play its old pages back into the fresh file.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) fs::remove(path_.string() + suffix, ec);
        Log::warning("The preference store " + path_.string() + " was damaged; it was moved to " +
                     aside.string() + " and a new one was made.");
    }

    void exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            // The text is copied first, since SQLite's buffer must be released before raiseFor
            // throws.
            const std::string message = error ? error : sqlite3_errmsg(db_);
            sqlite3_free(error);
            raiseFor(db_, message);
        }
    }

    void bind(sqlite3_stmt* stmt, int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's view need not outlive
        // the bind.
        if (sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) !=
            SQLITE_OK)
            raise();
    }

    [[noreturn]] void raise() { raiseFor(db_, sqlite3_errmsg(db_)); }

    fs::path path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statement> select_, upsert_, delete_;
};

// The engine's open database; closed with the engine.
struct PreferenceState {
    // Guards the pointer as well as the connection, since db() may replace the database during a
    // call.
    std::mutex mutex;
    std::unique_ptr<Database> database;
};

PreferenceState& state() { return currentContext().get<PreferenceState>(); }

// The database of the current persistent data folder, opened on demand. Called under the lock.
Database& db(PreferenceState& s) {
    const fs::path path = PreferenceStore::databasePath();
    if (!s.database || s.database->path() != path) {
        // The old connection is dropped before the new one is tried. If opening throws, the
        // pointer stays null and the next call starts over.
        s.database.reset();
        Files::createDirectories(path.parent_path());
        s.database = std::make_unique<Database>(path);
    }
    return *s.database;
}

}  // namespace

fs::path PreferenceStore::databasePath() { return Folders::persistentData() / kFileName; }

bool PreferenceStore::hasKey(std::string_view key) { return find(key).has_value(); }

std::optional<std::string> PreferenceStore::find(std::string_view key) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return db(s).find(key);
}

// Takes no lock itself: find() locks, and the mutex is not recursive. The default stands in only
// for a missing key; a stored empty text is returned as empty.
std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) {
    auto value = find(key);
    return value ? std::move(*value) : std::string(defaultValue);
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    db(s).set(key, value);
}

void PreferenceStore::deleteKey(std::string_view key) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    db(s).remove(key);
}

void PreferenceStore::deleteAll() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Deletes the rows only; the table and the prepared statements stay usable.
    db(s).removeAll();
}

void PreferenceStore::save() {
    // Opening proves the store is there; the changes themselves were committed when made.
    auto& s = state();
    std::lock_guard lock(s.mutex);
    db(s);
}

void PreferenceStore::close() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Not final: the next call that needs the database opens it again through db().
    s.database.reset();
}

}  // namespace platform::storage
