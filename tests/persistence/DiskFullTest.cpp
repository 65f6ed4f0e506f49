// A disk that fills up in the middle of a settings change, at every possible byte.

#include <cerrno>
#include <memory>
#include <system_error>

#include "PersistenceFixture.h"
#include "persistence/AndroidSaveFileIO.h"
#include "persistence/SaveDataManager.h"
#include "platform/core/SceneObject.h"
#include "platform/json/JsonParser.h"
#include "platform/storage/FileSystem.h"
#include "support/ForwardingFileSystem.h"
#include "platform/storage/Files.h"
#include "startup/ProductConfig.h"

using namespace VetraUtils::Data;
using namespace persistence_test;
namespace storage = platform::storage;

namespace {

// The real file system with room for `room` more bytes: the write that would pass it writes what
// fits and fails with ENOSPC, as a full disk does; so does every later write.
class FillingFileSystem final : public platform::testing::ForwardingFileSystem {
public:
    explicit FillingFileSystem(std::uint64_t room) : room_(std::make_shared<std::uint64_t>(room)) {}
    std::uint64_t written() const { return written_ ? *written_ : 0; }

    std::unique_ptr<storage::WritableFile> createExclusive(const fs::path& p) override {
        return std::make_unique<File>(real->createExclusive(p), room_, written_);
    }
    std::uint64_t freeSpace(const fs::path&) override { return *room_; }

private:
    class File final : public storage::WritableFile {
    public:
        File(std::unique_ptr<storage::WritableFile> real, std::shared_ptr<std::uint64_t> room,
             std::shared_ptr<std::uint64_t> written)
            : real_(std::move(real)), room_(std::move(room)), written_(std::move(written)) {}
        void write(std::span<const std::uint8_t> bytes) override {
            const std::uint64_t fits = std::min<std::uint64_t>(*room_, bytes.size());
            real_->write(bytes.first(static_cast<std::size_t>(fits)));
            *room_ -= fits;
            *written_ += fits;
            if (fits < bytes.size()) throw std::system_error(ENOSPC, std::generic_category(), "write");
        }
        void sync() override { real_->sync(); }
        void close() override { real_->close(); }

    private:
        std::unique_ptr<storage::WritableFile> real_;
        std::shared_ptr<std::uint64_t> room_, written_;
    };

    std::shared_ptr<std::uint64_t> room_;
    std::shared_ptr<std::uint64_t> written_ = std::make_shared<std::uint64_t>(0);
};

class DiskFull : public PersistenceTest {
protected:
    DiskFull() {
        configure();
        // The settings as a previous run left them: SFX at 0.5.
        SaveDataManager::getInstance().setSfxVolume(0.5f);
        restart();
        oldFile_ = slurp(fileCopy("settings.sav"));
        oldPref_ = storage::PreferenceStore::getString("settings.sav");
    }
    // The product's configuration, as each run's first scene has it.
    static void configure() {
        auto& config = platform::SceneObject::create("ProductConfig").addComponent<ProductConfig>();
        config.SAVEFILE_FOLDER_NAME = "demo";
        config.SETTINGS_FILE_NAME = "settings.sav";
    }
    void restart() {
        PersistenceTest::restart();
        configure();
    }
    // Back to the previous run's copies.
    void restoreOld() {
        spit(fileCopy("settings.sav"), oldFile_);
        storage::PreferenceStore::setString("settings.sav", oldPref_);
    }
    // The change under test: SFX to 0.25, with `room` bytes left on the disk; returns the bytes
    // the file system took.
    std::uint64_t changeWithRoom(std::uint64_t room) {
        restoreOld();
        auto& manager = SaveDataManager::getInstance();
        auto disk = std::make_shared<FillingFileSystem>(room);
        {
            storage::ScopedFileSystem scoped(disk);
            manager.setSfxVolume(0.25f);
        }
        restart();
        return disk->written();
    }
    // The SFX volume a copy holds, or -1 when it does not decrypt to a settings object.
    static float sfxOf(const std::string& stored) {
        try {
            auto doc = platform::json::parse(decrypt(stored));
            return (*doc)["SFX_VOLUME"].asFloat();
        } catch (...) {
            return -1;
        }
    }

    std::string oldFile_, oldPref_;
};

}  // namespace

TEST_F(DiskFull, EveryCopyHoldsTheOldOrTheNewSettingsWhereverTheDiskFillsUp) {
    const std::uint64_t total = changeWithRoom(UINT64_MAX);
    ASSERT_GT(total, 100u);
    for (std::uint64_t room = 0; room <= total; ++room) {
        SCOPED_TRACE("room for " + std::to_string(room) + " of " + std::to_string(total) + " bytes");
        changeWithRoom(room);
        const float file = sfxOf(slurp(fileCopy("settings.sav")));
        const float pref = sfxOf(storage::PreferenceStore::getString("settings.sav"));
        ASSERT_TRUE(file == 0.5f || file == 0.25f) << file;
        ASSERT_TRUE(pref == 0.5f || pref == 0.25f) << pref;
        // The next start reads one of them, and a full disk keeps no half-written files.
        const float next = SaveDataManager::getInstance().sfxVolume();
        restart();
        ASSERT_TRUE(next == 0.5f || next == 0.25f) << next;
        if (room == total) {
            ASSERT_EQ(file, 0.25f);
        }
        for (const auto& name : storage::FileSystem::posix()->list(data()))
            ASSERT_FALSE(storage::Files::isTempFileName(name)) << name;
    }
}
