#pragma once
// A storage layer of the save files: one stored text per save file, under the save
// file's name, encrypted on the way out and decrypted on the way in; every write reports its end
// through FileWriteCompelte.

#include <stdexcept>
#include <string>
#include <string_view>

#include "persistence/Crypto.h"
#include "platform/core/Event.h"

namespace VetraUtils::Data {

// FileWriteHandler(success)
using FileWriteHandler = platform::Event<bool>;

// A layer's storage could not be asked (an I/O error, a store another process holds): what it
// holds is unknown, which is not the same as holding no copy. ReadFile throws it for such errors.
class LayerUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a layer holds of a save file.
enum class CopyPresence { Absent, Present, Unavailable };

class ISaveFileIO {
public:
    virtual ~ISaveFileIO() = default;

    FileWriteHandler FileWriteCompelte;

    // Throws when no copy can be read.
    virtual std::string ReadFile(const std::string& folderName, const std::string& fileName,
                                 bool encrypted) = 0;
    virtual void WriteFile(const std::string& folderName, const std::string& fileName,
                           const std::string& data, bool encrypted) = 0;
    virtual bool SaveFileExists(const std::string& folderName, const std::string& fileName) = 0;
    // Like SaveFileExists, but tells a storage that could not be asked from one without a copy.
    // By default an error counts as no copy, as SaveFileExists has it.
    virtual CopyPresence probeCopy(const std::string& folderName, const std::string& fileName) {
        try {
            return SaveFileExists(folderName, fileName) ? CopyPresence::Present : CopyPresence::Absent;
        } catch (...) {
            return CopyPresence::Absent;
        }
    }

    // The layer's class name, as the save file's log lines print it.
    virtual std::string_view typeName() const = 0;
};

class AbstractSaveFileIO : public ISaveFileIO {
protected:
    Crypto crypto;

    // Whether the document model's strict parser accepts `contents`.
    bool TryVerify(std::string_view contents) const;
    // The reading steps shared by the layers: the stored text as is when not encrypted; else the
    // first decryption that parses, trying a second one for a copy that was encrypted twice; else
    // std::runtime_error(parseError). Errors of the cipher propagate.
    std::string decryptCopy(const std::string& raw, bool encrypted, const char* parseError) const;
};

}  // namespace VetraUtils::Data
