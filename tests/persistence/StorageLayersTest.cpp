// The save-file storage layers.

#include <cerrno>
#include <memory>
#include <mutex>
#include <system_error>
#include <stdexcept>
#include <vector>

#include "PersistenceFixture.h"
#include "persistence/AndroidSaveFileIO.h"
#include "persistence/AndroidSecondaryStorage.h"
#include "persistence/FallbackSaveFileIO.h"
#include "persistence/StandaloneSaveFileIO.h"
#include "platform/crypto/Base64.h"
#include "platform/storage/FileSystem.h"
#include "support/ForwardingFileSystem.h"

using namespace VetraUtils::Data;
using namespace persistence_test;
using platform::storage::PreferenceStore;

namespace {

// The text is valid JSON, and the encrypted reads below depend on that: a layer takes a decrypted
// copy as done only once it is JSON. At 43 bytes it also doesn't fill whole 8-byte blocks, so
// encrypting it exercises the padding.
const std::string kJson = R"({"CURRENT_CHAPTER":"1", "ACTION_INDEX":"2"})";

// Keeps the write reports of one layer in the order they arrive, so both their number and their
// values can be checked. The subscription holds a pointer to this object: once watch() has run, it
// must stay at the same address for as long as a report can still come.
struct Outcomes {
    std::vector<bool> seen;
    void watch(ISaveFileIO& layer) {
        layer.FileWriteCompelte.add([this](bool ok) { seen.push_back(ok); });
    }
};

}  // namespace

using StorageLayers = PersistenceTest;

// ---- cipher in the layers ---------------------------------------------------------------------------

TEST_F(StorageLayers, TheFileCopyIsBase64OfTheDesCiphertext) {
    AndroidSaveFileIO layer;
    layer.WriteFile("demo", "progress.sav", kJson, true);
    const std::string stored = slurp(data() / "progress.sav.sav");
    // DES works on blocks of 8 bytes, so the decoded length has to divide by 8; the 43 bytes of
    // kJson can't be stored at their own length.
    EXPECT_EQ(platform::crypto::base64Decode(stored).size() % 8, 0u);
    // Decrypting the stored text outside the layer matters: a round trip through WriteFile and
    // ReadFile alone would also pass if both were wrong in the same way.
    EXPECT_EQ(opensslDecrypt(stored), kJson);
    EXPECT_EQ(layer.ReadFile("demo", "progress.sav", true), kJson);
}

TEST_F(StorageLayers, ProgressSavIsStoredWithASecondSav) {
    AndroidSaveFileIO layer;
    EXPECT_EQ(AndroidSaveFileIO::pathOf("progress.sav"), data() / "progress.sav.sav");
    // The first argument plays no part in where this layer looks: pathOf takes only the file name,
    // and the copy is found below although the folder is called "ignored".
    EXPECT_FALSE(layer.SaveFileExists("ignored", "progress.sav"));
    spit(data() / "progress.sav", encrypt(kJson));  // one ".sav" only: not the copy
    EXPECT_FALSE(layer.SaveFileExists("ignored", "progress.sav"));
    spit(data() / "progress.sav.sav", encrypt(kJson));
    EXPECT_TRUE(layer.SaveFileExists("ignored", "progress.sav"));
}

// The first decryption yields ciphertext again instead of JSON, and that is what makes a layer
// decrypt a second time. WriteFile encrypts only once, so the doubled copies are put into each
// store by hand.
TEST_F(StorageLayers, ATwiceEncryptedCopyIsReadThroughTheSecondDecryption) {
    AndroidSaveFileIO file;
    FallbackSaveFileIO prefs;
    StandaloneSaveFileIO standalone;
    spit(data() / "x.sav", encrypt(encrypt(kJson)));
    PreferenceStore::setString("x", encrypt(encrypt(kJson)));
    spit(standalone.pathOf("demo", "x"), encrypt(encrypt(kJson)));
    EXPECT_EQ(file.ReadFile("demo", "x", true), kJson);
    EXPECT_EQ(prefs.ReadFile("demo", "x", true), kJson);
    EXPECT_EQ(standalone.ReadFile("demo", "x", true), kJson);
}

TEST_F(StorageLayers, ACopyThatIsNotJsonAfterTwoDecryptionsFailsWithTheLayersText) {
    AndroidSaveFileIO file;
    FallbackSaveFileIO prefs;
    StandaloneSaveFileIO standalone;
    // Two decryptions of this still leave one layer of ciphertext, so the JSON check fails after
    // the last try.
    const std::string thrice = encrypt(encrypt(encrypt(kJson)));
    spit(data() / "x.sav", thrice);
    PreferenceStore::setString("x", thrice);
    spit(standalone.pathOf("demo", "x"), thrice);
    EXPECT_EQ(errorOf([&] { file.ReadFile("demo", "x", true); }), "Could not parse data");
    EXPECT_EQ(errorOf([&] { prefs.ReadFile("demo", "x", true); }), "Could not parse data");
    // The texts are compared exactly, and the desktop layer's differs from the other two by one
    // letter. Changing the literal in that layer means changing it here.
    EXPECT_EQ(errorOf([&] { standalone.ReadFile("demo", "x", true); }), "Cpuld not parse data");
}

// An empty copy is still a copy: it gets past the check for a missing one and fails only in the
// cipher, so the message differs from the "Could not read SaveFile!" of an absent key.
TEST_F(StorageLayers, AnEmptyEncryptedCopyFailsWithTheCiphersMessage) {
    AndroidSaveFileIO file;
    FallbackSaveFileIO prefs;
    spit(data() / "x.sav", "");
    PreferenceStore::setString("x", "");
    EXPECT_EQ(errorOf([&] { file.ReadFile("demo", "x", true); }),
              "The string which needs to be decrypted can not be null.");
    EXPECT_EQ(errorOf([&] { prefs.ReadFile("demo", "x", true); }),
              "The string which needs to be decrypted can not be null.");
}

TEST_F(StorageLayers, DamagedCopiesFailToRead) {
    AndroidSaveFileIO file;
    // Each input is damaged differently: the first two are not Base64; the 12 characters cut from
    // a real copy decode to 9 bytes, which is no whole number of blocks; the last decodes to
    // exactly one 8-byte block that no encryption of a save produced.
    for (const std::string& bad :
         std::vector<std::string>{std::string(64, '\0'), std::string("not base64 at all"),
                                  encrypt(kJson).substr(0, 12), std::string("AAAAAAAAAAA=")}) {
        spit(data() / "x.sav", bad);
        // The inputs can fail at different steps, in decoding or in decryption, so nothing
        // narrower than std::exception is required.
        EXPECT_THROW(file.ReadFile("demo", "x", true), std::exception);
    }
}

TEST_F(StorageLayers, UnencryptedCopiesAreTheStoredText) {
    AndroidSaveFileIO file;
    // With the last argument false, neither the cipher nor the JSON check takes part, so any text
    // goes in and comes out unchanged.
    file.WriteFile("demo", "plain", "not even json", false);
    EXPECT_EQ(slurp(data() / "plain.sav"), "not even json");
    EXPECT_EQ(file.ReadFile("demo", "plain", false), "not even json");
}

// ---- file layer --------------------------------------------------------------------------------------

TEST_F(StorageLayers, AndroidReportsEachWriteBeforeItReturns) {
    AndroidSaveFileIO layer;
    Outcomes outcomes;
    outcomes.watch(layer);
    layer.WriteFile("demo", "s", kJson, true);
    // No frame runs between the write and this check, so the report must have been raised inside
    // WriteFile.
    EXPECT_EQ(outcomes.seen, std::vector<bool>{true});
    // A data folder that cannot be made (a file is in its way) fails the write.
    spit(h.dataDir() / "blocker", "x");
    {
        // A plain file can't have a folder beneath it, so creating "inside" fails. The override
        // ends with the block, and the next call sees the usual data folder again.
        platform::testing::ScopedDataFolders blocked(h.dataDir() / "blocker" / "inside");
        layer.WriteFile("demo", "s", kJson, true);
    }
    EXPECT_EQ(outcomes.seen, (std::vector<bool>{true, false}));
    // An error of the cipher reaches the caller, and nothing is reported.
    EXPECT_THROW(layer.WriteFile("demo", "s", "", true), std::invalid_argument);
    EXPECT_EQ(outcomes.seen.size(), 2u);
}

// Raising the event with no handler attached must do no harm, and the copy must be written all the
// same.
TEST_F(StorageLayers, AndroidWithoutSubscribersJustWrites) {
    AndroidSaveFileIO layer;
    EXPECT_NO_THROW(layer.WriteFile("demo", "s", kJson, true));
    EXPECT_TRUE(layer.SaveFileExists("demo", "s"));
}

TEST_F(StorageLayers, AndroidReadOfAMissingCopyFails) {
    AndroidSaveFileIO layer;
    // The failure to open the file comes through as a std::system_error, not as a text of the
    // layer's own.
    EXPECT_THROW(layer.ReadFile("demo", "none", true), std::system_error);
}

// ---- preference-store layer -----------------------------------------------------------------------------

TEST_F(StorageLayers, FallbackStoresUnderTheFileName) {
    FallbackSaveFileIO layer;
    Outcomes outcomes;
    outcomes.watch(layer);
    EXPECT_FALSE(layer.SaveFileExists("demo", "settings.sav"));
    // The whole file name is the key. Unlike the file layers, this one adds no second ".sav", as
    // the lookup of "settings.sav" below shows.
    layer.WriteFile("demo", "settings.sav", kJson, true);
    EXPECT_EQ(outcomes.seen, std::vector<bool>{true});
    EXPECT_TRUE(layer.SaveFileExists("demo", "settings.sav"));
    EXPECT_EQ(opensslDecrypt(PreferenceStore::getString("settings.sav")), kJson);
    EXPECT_EQ(layer.ReadFile("demo", "settings.sav", true), kJson);
}

TEST_F(StorageLayers, FallbackReadOfAMissingKeyFails) {
    FallbackSaveFileIO layer;
    // A missing key has its own message, so it can be told apart from a value that is present but
    // can't be decrypted or parsed.
    EXPECT_EQ(errorOf([&] { layer.ReadFile("demo", "nothing.sav", true); }), "Could not read SaveFile!");
}

TEST_F(StorageLayers, FallbackReportsEveryFailureThroughTheEvent) {
    FallbackSaveFileIO layer;
    Outcomes outcomes;
    outcomes.watch(layer);
    // The file layer lets this same error out to its caller. Here WriteFile returns normally and
    // the event is the only sign of the failure, so a caller that doesn't subscribe never learns
    // of it.
    layer.WriteFile("demo", "s", "", true);  // the cipher's error
    EXPECT_EQ(outcomes.seen, std::vector<bool>{false});
    spit(h.dataDir() / "blocker", "x");
    // The override lasts to the end of the test, so SaveFileExists below meets the unusable store
    // too and has to answer without throwing.
    platform::testing::ScopedDataFolders blocked(h.dataDir() / "blocker" / "inside");
    layer.WriteFile("demo", "s", kJson, true);  // the store cannot be opened
    EXPECT_EQ(outcomes.seen, (std::vector<bool>{false, false}));
    EXPECT_FALSE(layer.SaveFileExists("demo", "s"));  // an error counts as "no"
}

// ---- desktop layer ----------------------------------------------------------------------------------------

TEST_F(StorageLayers, StandaloneLivesUnderTheDocumentsFolder) {
    StandaloneSaveFileIO layer;
    EXPECT_EQ(layer.baseFolder(), folders.documents);
    // Here the first argument does count: it becomes a folder between the base folder and the
    // file, and ".sav" is added to the name as in the Android file layer.
    EXPECT_EQ(layer.pathOf("demo", "progress.sav"), folders.documents / "demo" / "progress.sav.sav");
}

TEST_F(StorageLayers, StandaloneWritesAsynchronouslyAndReportsOnTheFrameThread) {
    StandaloneSaveFileIO layer;
    Outcomes outcomes;
    outcomes.watch(layer);
    layer.WriteFile("demo", "s", kJson, true);
    EXPECT_TRUE(outcomes.seen.empty());  // not before WriteFile returns
    // Reports are delivered on the frame thread, so frames must run before one can arrive, and
    // Outcomes needs no lock even though the writing happens elsewhere.
    ASSERT_TRUE(pump([&] { return !outcomes.seen.empty(); }));
    EXPECT_EQ(outcomes.seen, std::vector<bool>{true});
    EXPECT_EQ(opensslDecrypt(slurp(layer.pathOf("demo", "s"))), kJson);
    EXPECT_TRUE(layer.SaveFileExists("demo", "s"));
    EXPECT_EQ(layer.ReadFile("demo", "s", true), kJson);
    EXPECT_FALSE(layer.writing());
}

// Five attempts have four waits between them, so 800 ms in all comes to 200 ms a wait.
TEST_F(StorageLayers, StandaloneGivesUpAfterTheFifthAttemptAbout800msAfterTheFirst) {
    StandaloneSaveFileIO layer;
    // The target stays locked: a folder stands where the file should go.
    fs::create_directories(layer.pathOf("demo", "s") / "locked");
    Outcomes outcomes;
    outcomes.watch(layer);
    const double started = realNow();
    // A negative start value can't pass the lower bound below, so a report that never set the time
    // is noticed.
    double reported = -1;
    layer.FileWriteCompelte.add([&](bool) { reported = realNow(); });
    layer.WriteFile("demo", "s", kJson, true);
    // Frames run only while no attempt is on a worker thread: game and real time keep in step.
    for (int frames = 0; outcomes.seen.empty() && frames < 2000;) {
        // Rounds spent waiting for a worker run no frame and don't count towards the limit, so a
        // slow disk can't use up the 2000 frames.
        if (layer.attemptsOnWorkers() > 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        h.step();
        ++frames;
    }
    ASSERT_FALSE(outcomes.seen.empty());
    // Another second of frames is longer than the whole retry period, so a second report or a
    // sixth attempt would have time to show itself.
    h.advance(1.0);
    EXPECT_EQ(outcomes.seen, std::vector<bool>{false});  // once
    EXPECT_GE(reported - started, 0.8);
    // Four retries of up to three frames each, at 60 frames a second, add 0.2 s, which puts the
    // upper bound at 1.0 s.
    EXPECT_LT(reported - started, 0.8 + 4 * 3.0 / 60);  // up to three frames of slack per retry
}

// Two engines side by side, each with its own file system: each engine's writes, the first
// attempt and the retry after a failed one, run for that engine and go through its file system.
TEST_F(StorageLayers, StandaloneWritesAndRetriesOfTwoEnginesEachUseTheirOwnFileSystem) {
    // Fails the first file it is asked to make, then passes everything on; names what it made.
    class Recording final : public platform::testing::ForwardingFileSystem {
    public:
        // Writes run on worker threads while the test reads the list, hence the lock. The folder
        // is noted before the throw, so the failed first attempt is listed as well; only the
        // folder is kept, so the check doesn't depend on what the created file is called.
        std::unique_ptr<platform::storage::WritableFile> createExclusive(const Path& p) override {
            std::lock_guard lock(mutex_);
            made_.push_back(p.parent_path());
            if (made_.size() == 1) throw std::system_error(EIO, std::generic_category(), "create");
            return real->createExclusive(p);
        }
        // Returns a copy made under the lock, so the caller can compare it while a worker may
        // still be adding to the original.
        std::vector<fs::path> made() {
            std::lock_guard lock(mutex_);
            return made_;
        }

    private:
        std::mutex mutex_;
        std::vector<fs::path> made_;
    };
    // The second engine gets the fixture's key as it starts; its layer encrypts with it, and the
    // decryption at the end relies on it.
    platform::testing::Harness other{{.atStart = [] { Crypto::setSaveFileKey(kKey); }}};
    // Everything that belongs to one engine. The disk is shared between this struct and the scoped
    // file system, so its list can still be read whichever of them lets go first.
    struct Side {
        explicit Side(platform::testing::Harness& h) : harness(h) {}
        platform::testing::Harness& harness;
        std::shared_ptr<Recording> disk = std::make_shared<Recording>();
        std::unique_ptr<platform::storage::ScopedFileSystem> scoped;
        std::unique_ptr<StandaloneSaveFileIO> layer;
        Outcomes outcomes;
    };
    // The elements are built in place and never moved, which matters because watch() stores the
    // address of outcomes afterwards.
    Side sides[] = {Side(h), Side(other)};
    for (Side& side : sides) {
        // Makes this side's engine the current one, so the file system, the documents folder and
        // the write below all belong to it.
        platform::Engine::Scope scope(side.harness.engine());
        side.scoped = std::make_unique<platform::storage::ScopedFileSystem>(side.disk);
        side.layer = std::make_unique<StandaloneSaveFileIO>(platform::storage::Folders::documents());
        side.outcomes.watch(*side.layer);
        side.layer->WriteFile("demo", "s", kJson, true);
    }
    // Until both have reported (a loaded disk may take a while to sync).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((sides[0].outcomes.seen.empty() || sides[1].outcomes.seen.empty()) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Reports and retries wait for frames of their own engine, so each round has to step both.
        for (Side& side : sides) side.harness.step();
    }
    for (Side& side : sides) {
        SCOPED_TRACE(side.harness.dataDir().string());
        platform::Engine::Scope scope(side.harness.engine());
        EXPECT_EQ(side.outcomes.seen, std::vector<bool>{true});
        const auto folder = side.layer->pathOf("demo", "s").parent_path();
        // Both entries must name this side's own folder; a retry that ran for the other engine
        // would leave one here and three there.
        EXPECT_EQ(side.disk->made(), (std::vector<fs::path>{folder, folder}));  // the failure, the retry
        EXPECT_EQ(decrypt(slurp(side.layer->pathOf("demo", "s"))), kJson);
        // The layer goes before the file system it writes through, and both go while their own
        // engine is current.
        side.layer.reset();
        side.scoped.reset();
    }
}

TEST_F(StorageLayers, StandaloneFailsAtOnceWhenTheFolderCannotBeMade) {
    spit(folders.documents / "demo", "a file, not a folder");
    StandaloneSaveFileIO layer;
    Outcomes outcomes;
    outcomes.watch(layer);
    layer.WriteFile("demo", "s", kJson, true);
    // The report is there without a single frame: a folder that can't be made is not retried,
    // unlike a locked target.
    EXPECT_EQ(outcomes.seen, std::vector<bool>{false});
}

TEST_F(StorageLayers, StandaloneKeepsOneWriterPerPathAndAnswersEveryCall) {
    StandaloneSaveFileIO layer;
    Outcomes outcomes;
    outcomes.watch(layer);
    // No frame runs between these calls, so texts 1 to 4 arrive while the writer of text 0 is
    // still busy, and each replaces the one waiting. Only 0 and 4 reach the disk, yet all five
    // calls are answered.
    for (int i = 0; i < 5; ++i) layer.WriteFile("demo", "s", "{\"n\":\"" + std::to_string(i) + "\"}", true);
    layer.WriteFile("demo", "other", "{}", true);
    ASSERT_TRUE(pump([&] { return outcomes.seen.size() == 6 && !layer.writing(); }));
    // The extra frames would bring out a seventh report if a replaced text were answered twice.
    h.step(5);
    EXPECT_EQ(outcomes.seen, std::vector<bool>(6, true));
    // The first text was written, the last replaced the three between, and it was written last.
    EXPECT_EQ(decrypt(slurp(layer.pathOf("demo", "s"))), "{\"n\":\"4\"}");
    EXPECT_EQ(decrypt(slurp(layer.pathOf("demo", "other"))), "{}");
}

TEST_F(StorageLayers, StandaloneCompletionsAfterTheLayerIsGoneAreDropped) {
    auto layer = std::make_unique<StandaloneSaveFileIO>();
    int seen = 0;
    layer->FileWriteCompelte.add([&](bool) { ++seen; });
    const auto path = layer->pathOf("demo", "s");
    layer->WriteFile("demo", "s", kJson, true);
    // The layer goes away while its write may still be under way. The write must be finished
    // regardless, but the handler must not be called, since its subscriber may be gone as well.
    layer.reset();
    pump([&] { return fs::exists(path); });
    // Gives a late report thirty frames to arrive before the count is checked.
    h.step(30);
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(decrypt(slurp(path)), kJson);
}

// ---- secondary storage
// -------------------------------------------------------------------------------------

TEST_F(StorageLayers, SecondaryStorageNormalisesKeyNames) {
    // The ends are trimmed first and the space left inside becomes an underscore, so "  my key\t"
    // turns into "my_key". That is the file's whole name, with no extension.
    AndroidSecondaryStorage::SetKey("  my key\t", "valoare ăâîșț");
    EXPECT_TRUE(fs::exists(data() / "my_key"));
    EXPECT_EQ(slurp(data() / "my_key"), platform::crypto::base64Encode(std::string_view("valoare ăâîșț")));
    EXPECT_EQ(AndroidSecondaryStorage::GetKey("my key", "default"), "valoare ăâîșț");
    // Exists takes the name as it is given, without trimming or replacing, so it has to be asked
    // for the stored form.
    EXPECT_TRUE(AndroidSecondaryStorage::Exists("my_key"));
    EXPECT_EQ(AndroidSecondaryStorage::GetKey("absent", "default"), "default");
    EXPECT_FALSE(AndroidSecondaryStorage::Exists("absent"));
    // A value is given back exactly, one that starts with U+FEFF too.
    AndroidSecondaryStorage::SetKey("marked", "\xEF\xBB\xBFvalue");
    EXPECT_EQ(AndroidSecondaryStorage::GetKey("marked", "default"), "\xEF\xBB\xBFvalue");
}

// The key becomes a file name, so dots and slashes are refused; that also keeps "../x" from
// reaching outside the data folder. SetKey quotes the name after normalising it (" a.b c " gives
// "a.b_c"), while Exists quotes it untouched.
TEST_F(StorageLayers, SecondaryStorageRefusesOtherCharacters) {
    EXPECT_EQ(
        errorOf([] { AndroidSecondaryStorage::SetKey(" a.b c ", "v"); }),
        "The key name 'a.b_c' contains non-alphanumeric characters. It must only contain A-Z, a-z, 0-9.");
    EXPECT_EQ(
        errorOf([] { AndroidSecondaryStorage::GetKey("../x", "v"); }),
        "The key name '../x' contains non-alphanumeric characters. It must only contain A-Z, a-z, 0-9.");
    EXPECT_EQ(
        errorOf([] { AndroidSecondaryStorage::Exists(" a.b c "); }),
        "The key name ' a.b c ' contains non-alphanumeric characters. It must only contain A-Z, a-z, 0-9.");
    // A name of spaces is trimmed to nothing, and an empty name doesn't count as alphanumeric.
    EXPECT_THROW(AndroidSecondaryStorage::SetKey("   ", "v"), std::invalid_argument);
    // The underscore has to be accepted because normalising puts it in place of spaces; the hyphen
    // passes as well.
    EXPECT_TRUE(AndroidSecondaryStorage::IsAlphanumeric("Az09_-"));
    EXPECT_FALSE(AndroidSecondaryStorage::IsAlphanumeric("a b"));
    EXPECT_FALSE(AndroidSecondaryStorage::IsAlphanumeric(""));
}

TEST_F(StorageLayers, SecondaryStorageLogsWhatItCannotDo) {
    // Trouble with the stored data is logged and answered with the default, whereas a bad key name
    // throws. The expected texts stop at ": " because the reason after it comes from elsewhere.
    spit(data() / "bad", "!!! not base64");
    EXPECT_EQ(AndroidSecondaryStorage::GetKey("bad", "fallback"), "fallback");
    EXPECT_TRUE(log.contains(platform::LogLevel::Error,
                             "Failed to decode Base64 content from " + (data() / "bad").string() + ": "));
    fs::create_directories(data() / "folder");
    EXPECT_EQ(AndroidSecondaryStorage::GetKey("folder", "fallback"), "fallback");
    EXPECT_TRUE(log.contains(platform::LogLevel::Error,
                             "Failed to read file " + (data() / "folder").string() + ": "));
    // A folder that isn't empty stands where the value's file should go, so the write can't
    // replace it. SetKey then returns without throwing, and the log is the only trace.
    fs::create_directories(data() / "taken" / "x");
    AndroidSecondaryStorage::SetKey("taken", "v");
    EXPECT_TRUE(log.contains(platform::LogLevel::Error,
                             "Failed to write file " + (data() / "taken").string() + ": "));
}
