/*
 * Keeps save files as entries of the preference store, keyed by file name. A write normally
 * finishes and raises its event before WriteFile returns. If the store is busy, the text is parked
 * in Retries and tried again later on the main thread, and the event follows when that ends. Newer
 * writes to the same name replace the parked text, so the last one wins.
 */
#include "persistence/FallbackSaveFileIO.h"

#include <optional>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/storage/PreferenceStore.h"

namespace VetraUtils::Data {

using platform::storage::PreferenceStore;

// Writes waiting for a busy store, shared with the retries queued on the frame thread, which may
// outlive the layer: they report only while it is alive. Frame thread only.
struct FallbackSaveFileIO::Retries {
    ISaveFileIO* owner = nullptr;
    bool alive = true;
    struct Waiting {
        std::string text;
        int calls = 0;     // WriteFile calls this text answers
        int attempts = 0;  // attempts made so far
    };
    // Keyed by file name, with one pending text and one scheduled retry per name.
    std::map<std::string, Waiting> waiting;

    static void store(const std::string& key, const std::string& text) {
        PreferenceStore::setString(key, text);
        PreferenceStore::save();
    }

    static void schedule(const std::shared_ptr<Retries>& self, const std::string& key) {
        // A weak reference, so a queued task does not keep the state of a destroyed layer; it then
        // does nothing.
        std::weak_ptr<Retries> weak = self;
        platform::Engine::current().mainThread()->postDelayedRealtime(BUSY_RETRY_SECONDS, [weak, key] {
            if (auto retries = weak.lock()) retry(retries, key);
        });
    }

    static void retry(const std::shared_ptr<Retries>& self, const std::string& key) {
        auto it = self->waiting.find(key);
        if (it == self->waiting.end()) return;
        bool ok = false;
        try {
            store(key, it->second.text);
            ok = true;
        } catch (const PreferenceStore::Busy&) {
            // The write that parked the text counts as attempt 1. With a limit of 3, two retries
            // follow: the first raises the count to 2 and schedules again, the second reaches 3
            // and reports failure.
            if (++it->second.attempts < MAX_BUSY_ATTEMPTS && platform::Engine::exists()) {
                schedule(self, key);
                return;
            }
        } catch (...) {
        }
        const int calls = it->second.calls;
        // Erased before the events, so a listener that writes the same name starts a new write
        // instead of joining this finished one. The count is copied first because erasing
        // invalidates the iterator.
        self->waiting.erase(it);
        // One event per WriteFile call answered. A listener may destroy the layer, so alive is
        // tested before each one.
        for (int i = 0; i < calls && self->alive; ++i) self->owner->FileWriteCompelte.raise(ok);
    }
};

FallbackSaveFileIO::FallbackSaveFileIO() : retries_(std::make_shared<Retries>()) { retries_->owner = this; }

FallbackSaveFileIO::~FallbackSaveFileIO() { retries_->alive = false; }

bool FallbackSaveFileIO::SaveFileExists(const std::string&, const std::string& fileName) {
    try {
        return PreferenceStore::hasKey(fileName);
    } catch (...) {
        return false;
    }
}

// Unlike SaveFileExists, keeps a store that fails apart from a store without the entry.
CopyPresence FallbackSaveFileIO::probeCopy(const std::string&, const std::string& fileName) {
    try {
        return PreferenceStore::hasKey(fileName) ? CopyPresence::Present : CopyPresence::Absent;
    } catch (...) {
        return CopyPresence::Unavailable;
    }
}

std::string FallbackSaveFileIO::ReadFile(const std::string&, const std::string& fileName, bool encrypted) {
    std::optional<std::string> stored;
    try {
        stored = PreferenceStore::find(fileName);
    } catch (const std::exception& e) {
        throw LayerUnavailable(std::string("Could not read SaveFile! ") + e.what());
    }
    // The store answered and has no such entry, hence a different exception from the one above.
    if (!stored) throw std::runtime_error("Could not read SaveFile!");
    return decryptCopy(*stored, encrypted, "Could not parse data");
}

void FallbackSaveFileIO::WriteFile(const std::string&, const std::string& fileName, const std::string& data,
                                   bool encrypted) {
    std::string text;
    try {
        text = encrypted ? crypto.Encrypt(data) : data;
    } catch (...) {
        // A cipher error is reported through the event here, not thrown to the caller.
        FileWriteCompelte.raise(false);
        return;
    }
    // A text already waiting for the store: this one takes its place and its turn.
    if (auto it = retries_->waiting.find(fileName); it != retries_->waiting.end()) {
        // If A is parked and B arrives, B replaces it and calls becomes 2; the retry stores B once
        // and raises two events. The attempt count carries on from A.
        it->second.text = std::move(text);
        ++it->second.calls;
        return;
    }
    bool ok = false;
    try {
        Retries::store(fileName, text);
        ok = true;
    } catch (const PreferenceStore::Busy&) {
        if (platform::Engine::exists()) {
            // Returns without an event, since the retry raises it. Without an engine there is
            // nothing to schedule on, and the write fails at once.
            retries_->waiting[fileName] = Retries::Waiting{std::move(text), 1, 1};
            Retries::schedule(retries_, fileName);
            return;
        }
    } catch (...) {
    }
    FileWriteCompelte.raise(ok);
}

}  // namespace VetraUtils::Data
