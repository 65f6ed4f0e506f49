#pragma once
// The desktop save-file layer: <documents>/<folderName>/<fileName>.sav, written asynchronously
// with up to MAX_RETRIES attempts 200 ms apart (real time, the frame loop going on meanwhile),
// completion reported on the frame thread.
//
// One writer per path: while a write of a path is in flight (retries included), a new
// text for it waits as the single pending text — a newer one replaces it — and is written after
// the running one. FileWriteCompelte is raised once per WriteFile call; a call whose text was
// replaced is answered with the outcome of the text that replaced it.
//
// Needs a running engine (its main-thread queue) for writes.

#include <filesystem>
#include <memory>

#include "persistence/ISaveFileIO.h"

namespace VetraUtils::Data {

class StandaloneSaveFileIO : public AbstractSaveFileIO {
public:
    static constexpr int MAX_RETRIES = 5;
    static constexpr double RETRY_DELAY_SECONDS = 0.2;

    // baseFolder = the user's documents folder.
    StandaloneSaveFileIO();
    explicit StandaloneSaveFileIO(std::filesystem::path baseFolder);
    ~StandaloneSaveFileIO() override;

    std::string ReadFile(const std::string& folderName, const std::string& fileName, bool encrypted) override;
    void WriteFile(const std::string& folderName, const std::string& fileName, const std::string& data,
                   bool encrypted) override;
    bool SaveFileExists(const std::string& folderName, const std::string& fileName) override;
    std::string_view typeName() const override { return "StandaloneSaveFileIO"; }

    const std::filesystem::path& baseFolder() const { return baseFolder_; }
    std::filesystem::path pathOf(const std::string& folderName, const std::string& fileName) const;
    // Whether a write of any path is in flight or pending.
    bool writing() const;
    // How many attempts are on worker threads right now, not yet handed back to the frame thread
    // (tests step frames only when this is 0, so that real and game time stay in step).
    int attemptsOnWorkers() const;

private:
    struct Shared;
    std::filesystem::path baseFolder_;
    std::shared_ptr<Shared> shared_;
};

}  // namespace VetraUtils::Data
