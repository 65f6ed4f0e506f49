#pragma once
// The save-file layer of an entry of the key/value preference store, under the save file's name.
// Synchronous; the store commits each change at once. A store that another process holds is not
// waited for (the frame thread would stall): reading it fails with LayerUnavailable, and a write
// is tried again on later frames, a newer text for the same name replacing the one that waits,
// and reported once it is stored or its attempts are used up.

#include <map>
#include <memory>

#include "persistence/ISaveFileIO.h"

namespace VetraUtils::Data {

class FallbackSaveFileIO : public AbstractSaveFileIO {
public:
    std::string ReadFile(const std::string& folderName, const std::string& fileName, bool encrypted) override;
    void WriteFile(const std::string& folderName, const std::string& fileName, const std::string& data,
                   bool encrypted) override;
    bool SaveFileExists(const std::string& folderName, const std::string& fileName) override;
    CopyPresence probeCopy(const std::string& folderName, const std::string& fileName) override;
    std::string_view typeName() const override { return "FallbackSaveFileIO"; }

    FallbackSaveFileIO();
    ~FallbackSaveFileIO() override;

    // Attempts of a write to a busy store, and the real time between them.
    static constexpr int MAX_BUSY_ATTEMPTS = 10;
    static constexpr double BUSY_RETRY_SECONDS = 0.25;

private:
    struct Retries;
    std::shared_ptr<Retries> retries_;
};

}  // namespace VetraUtils::Data
