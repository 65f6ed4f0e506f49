/*
 * Stores a text and checks it by reading the file back, rescheduling itself through a routine when
 * the check fails. WriteFile drops the path's pending retries, writes, compares and, on failure,
 * starts DelayWrite, which calls WriteFile again with a higher count. The list of pending routines
 * ties these calls together, so a newer text is not overwritten by an older retry.
 */
#include "persistence/RedundantFileWriter.h"

#include "persistence/Crypto.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/json/JsonParser.h"
#include "platform/storage/Files.h"

namespace VetraUtils::Data {
RedundantFileWriter& RedundantFileWriter::getInstance() {
    // onCreate sets the instance, so it must have run before the return below dereferences it.
    if (!instance) platform::SceneObject::create(OBJECT_NAME).addComponent<RedundantFileWriter>();
    return *instance;
}

void RedundantFileWriter::onCreate() {
    instance = this;
    sceneObject().setPersistent();
}

void RedundantFileWriter::onDestroy() {
    // Clears the reference only while it still names this object, so a writer that has since taken
    // over stays registered.
    if (instance.get() == this) instance.reset();
}

void RedundantFileWriter::WriteFile(const std::string& path, const std::string& contents, bool testJSON,
                                    bool encrypted, int retryCount) {
    // A newer write supersedes the pending retries of this path. Stopping the routine that is
    // running this very call (a retry) is harmless: it ends when this call returns.
    for (auto it = writes.begin(); it != writes.end();) {
        if (it->path == path) {
            stopRoutine(it->delay);
            it = writes.erase(it);
        } else {
            ++it;
        }
    }

    const std::string text = encrypted ? Crypto().Encrypt(contents) : contents;
    bool written = true;
    try {
        platform::storage::Files::writeAllText(path, text);
    } catch (...) {
        written = false;
    }

    bool done = false;
    try {
        const std::string readBack = platform::storage::Files::readAllText(path);
        bool valid = true;
        if (written && testJSON) {
            try {
                platform::json::parse(encrypted ? Crypto().Decrypt(readBack) : readBack);
            } catch (...) {
                valid = false;
            }
        }
        // The comparison uses the text as stored, so an encrypted write is compared in its
        // encrypted form.
        done = valid && written && readBack == text;
    } catch (...) {
        done = false;
    }
    if (done) return;

    // With MAX_RETRY_COUNT at 3, the attempts numbered 0 to 3 each schedule another one, and
    // attempt 4 ends in the error below.
    if (retryCount <= MAX_RETRY_COUNT) {
        platform::Log::warning(
            "Write to: " + path +
            " failed temporaraly, will retry next frame.(retry count: " + std::to_string(retryCount) + ")");
        // The retry repeats the first request: the same contents, encrypted once.
        auto handle = startRoutine(DelayWrite(this, path, contents, testJSON, encrypted, retryCount + 1));
        writes.push_back(DelayedWriteReference{handle, path});
    } else {
        platform::Log::error("Write to: " + path + " failed permenantly!");
    }
}

// The strings are taken by value because the routine resumes after the caller's arguments may be
// gone.
platform::Routine RedundantFileWriter::DelayWrite(RedundantFileWriter* self, std::string path,
                                                  std::string contents, bool testJSON, bool encrypted,
                                                  int retryCount) {
    co_yield platform::waitEndOfFrame();
    self->WriteFile(path, contents, testJSON, encrypted, retryCount);
}

}  // namespace VetraUtils::Data
