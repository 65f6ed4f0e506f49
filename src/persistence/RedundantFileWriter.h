#pragma once
// Writes a text file and makes sure it arrived: after writing it reads the file back,
// optionally checks that it is JSON, and compares. A failed or garbled write is retried at the end
// of a later frame, up to MAX_RETRY_COUNT + 1 attempts in all; a newer write to the same path
// supersedes a pending retry. Each write replaces the file atomically.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EngineOwned.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace VetraUtils::Data {

struct DelayedWriteReference {
    platform::RoutineHandle delay;
    std::string path;
};

class RedundantFileWriter : public platform::Component {
    PLATFORM_COMPONENT(RedundantFileWriter)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("Made by the system (\"REDUNDANT_FILE_WRITER\"): writes the save files and checks them; a scene does not name it.");
    }

    static constexpr int MAX_RETRY_COUNT = 3;
    static constexpr const char* OBJECT_NAME = "REDUNDANT_FILE_WRITER";

    // The writer, created with its own scene object on first use (or when its object is gone).
    static RedundantFileWriter& getInstance();
    // The running engine's writer.
    static inline platform::EngineOwned<platform::Ref<RedundantFileWriter>, RedundantFileWriter> instance;

    // The pending retries. An entry stays after its retry has run, until a later write for the
    // same path removes it.
    std::vector<DelayedWriteReference> writes;

    // `path` is a full path; `retryCount` is 0 for a first attempt. An error of the cipher
    // reaches the caller; nothing is then written or scheduled.
    void WriteFile(const std::string& path, const std::string& contents, bool testJSON, bool encrypted,
                   int retryCount);
    // Waits until the end of the frame, then calls WriteFile with the same arguments.
    static platform::Routine DelayWrite(RedundantFileWriter* self, std::string path, std::string contents,
                                        bool testJSON, bool encrypted, int retryCount);

protected:
    void onCreate() override;
    void onDestroy() override;
};

}  // namespace VetraUtils::Data
