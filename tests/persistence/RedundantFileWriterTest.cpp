// The redundant file writer.

#include <memory>

#include "FaultyFileSystem.h"
#include "PersistenceFixture.h"
#include "persistence/RedundantFileWriter.h"
#include "platform/core/SceneObject.h"

using namespace VetraUtils::Data;
using namespace persistence_test;

namespace {

// Drives the writer through frames and watches what it leaves behind. A test calls WriteFile,
// steps frames with h, then counts the temporary and permanent failure lines in the log and reads
// the target back. A failed attempt that will be retried leaves an entry in writes, and a later
// write of the same path removes it. Where failures must be chosen call by call, a
// FaultyFileSystem stands in for the real one until its ScopedFileSystem goes out of scope.
class RedundantWriter : public PersistenceTest {
protected:
    RedundantFileWriter& writer() { return RedundantFileWriter::getInstance(); }
    // The fragment has to match the logged spelling letter for letter; otherwise the count stays 0
    // and the tests that expect no warning would pass for nothing.
    std::size_t warnings() { return log.count(platform::LogLevel::Warning, "failed temporaraly"); }
    std::size_t errors() { return log.count(platform::LogLevel::Error, "failed permenantly!"); }
    fs::path target() const { return data() / "out.json"; }

    // The folder must exist before a write to target(), since a path below a missing folder is how
    // other tests make a write fail.
    RedundantWriter() { fs::create_directories(data()); }
};

}  // namespace

TEST_F(RedundantWriter, LivesOnItsOwnObjectAcrossScenes) {
    auto& w = writer();
    EXPECT_EQ(&writer(), &w);
    EXPECT_EQ(w.sceneObject().name(), "REDUNDANT_FILE_WRITER");
    EXPECT_TRUE(w.sceneObject().persistent());
    h.loadSceneText("Other", R"({"objects": []})");
    EXPECT_EQ(&writer(), &w);
    platform::destroyImmediate(w.sceneObject());
    h.step();
    // Checked before writer() is called again, because that call creates a new object.
    EXPECT_FALSE(RedundantFileWriter::instance);
    EXPECT_TRUE(writer().sceneObject().alive());
}

TEST_F(RedundantWriter, ASuccessfulWriteLogsNothing) {
    writer().WriteFile(target().string(), R"({"a":1})", true, false, 0);
    EXPECT_EQ(slurp(target()), R"({"a":1})");
    EXPECT_TRUE(writer().writes.empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(RedundantWriter, APathThatCannotBeWrittenGetsFiveAttemptsOneAtTheEndOfEachFrame) {
    const std::string path = (data() / "missing-folder" / "out.json").string();
    writer().WriteFile(path, "{}", false, false, 0);
    EXPECT_EQ(warnings(), 1u);
    EXPECT_TRUE(
        log.contains(platform::LogLevel::Warning,
                     "Write to: " + path + " failed temporaraly, will retry next frame.(retry count: 0)"));
    // The call itself was attempt one with count 0, so after n frames there are n + 1 warnings.
    // Counts 1 to 3 still warn; the attempt with count 4 logs the error instead.
    for (int count = 1; count <= 3; ++count) {
        h.step();
        EXPECT_EQ(warnings(), static_cast<std::size_t>(count) + 1);
        EXPECT_TRUE(log.contains("(retry count: " + std::to_string(count) + ")"));
        EXPECT_EQ(errors(), 0u);
    }
    h.step();
    EXPECT_EQ(warnings(), 4u);
    EXPECT_EQ(errors(), 1u);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "Write to: " + path + " failed permenantly!"));
    // Idle frames after the error show that nothing is queued any more.
    h.step(5);
    EXPECT_EQ(warnings(), 4u);
    EXPECT_EQ(errors(), 1u);
    // Each retry's own write removed the entry of the retry before it; the last one made none.
    EXPECT_TRUE(writer().writes.empty());
}

TEST_F(RedundantWriter, ANewerWriteCancelsThePendingRetry) {
    auto faulty = std::make_shared<FaultyFileSystem>();
    faulty->failWrite = [](const fs::path&) { return true; };
    platform::storage::ScopedFileSystem scoped(faulty);
    writer().WriteFile(target().string(), "old", false, false, 0);
    // The rest proves nothing unless a retry is really pending here.
    ASSERT_EQ(writer().writes.size(), 1u);
    faulty->failWrite = [](const fs::path&) { return false; };
    writer().WriteFile(target().string(), "new", false, false, 0);
    EXPECT_TRUE(writer().writes.empty());
    // Taken after the second write, so growth in the following frames could only come from the
    // leftover retry.
    const int writesSoFar = faulty->writesSeen;
    h.step(5);
    EXPECT_EQ(faulty->writesSeen, writesSoFar);  // the old retry never ran
    EXPECT_EQ(slurp(target()), "new");
    EXPECT_EQ(warnings(), 1u);
}

TEST_F(RedundantWriter, ANewerWriteOfAnotherPathLeavesTheRetryAlone) {
    auto faulty = std::make_shared<FaultyFileSystem>();
    int failures = 1;
    // With failures at 1 the first write fails and later ones succeed, so only the first path
    // needs a retry.
    faulty->failWrite = [&](const fs::path&) { return failures-- > 0; };
    platform::storage::ScopedFileSystem scoped(faulty);
    writer().WriteFile(target().string(), "first", false, false, 0);
    writer().WriteFile((data() / "other.json").string(), "other", false, false, 0);
    EXPECT_EQ(writer().writes.size(), 1u);
    h.step();
    EXPECT_EQ(slurp(target()), "first");
    EXPECT_EQ(slurp(data() / "other.json"), "other");
}

TEST_F(RedundantWriter, WithTestJsonTextThatIsNotJsonIsRetriedThoughItArrived) {
    writer().WriteFile(target().string(), "not json", true, false, 0);
    EXPECT_EQ(slurp(target()), "not json");
    EXPECT_EQ(warnings(), 1u);
    // Four frames use up the remaining attempts: warnings for counts 0 to 3, then the error, just
    // as for a path that cannot be written.
    h.step(4);
    EXPECT_EQ(warnings(), 4u);
    EXPECT_EQ(errors(), 1u);
    // Without the check the same text is done at once.
    log.clear();
    writer().WriteFile(target().string(), "not json", false, false, 0);
    EXPECT_EQ(warnings(), 0u);
}

TEST_F(RedundantWriter, AGarbledReadBackIsRetriedThoughTheWriteSucceeded) {
    auto faulty = std::make_shared<FaultyFileSystem>();
    int garbled = 2;
    // With garbled at 2, the first write and its first retry read back wrong text; the second
    // retry matches, which gives two warnings and no error.
    faulty->onRead = [&](const fs::path&, std::string bytes) {
        // One flipped bit, as a failing disk or cable gives: still the same length, still text.
        if (garbled-- > 0 && !bytes.empty()) bytes[bytes.size() / 2] ^= 0x01;
        return bytes;
    };
    platform::storage::ScopedFileSystem scoped(faulty);
    writer().WriteFile(target().string(), "plain text", false, false, 0);
    EXPECT_EQ(warnings(), 1u);
    h.step(3);
    EXPECT_EQ(warnings(), 2u);
    EXPECT_EQ(errors(), 0u);
    EXPECT_EQ(slurp(target()), "plain text");
}

TEST_F(RedundantWriter, EncryptedTextIsTheBase64CiphertextAlsoAfterARetry) {
    auto faulty = std::make_shared<FaultyFileSystem>();
    int failures = 2;
    faulty->failWrite = [&](const fs::path&) { return failures-- > 0; };
    platform::storage::ScopedFileSystem scoped(faulty);
    const std::string json = R"({"k":"v"})";
    writer().WriteFile(target().string(), json, true, true, 0);
    h.step(3);
    EXPECT_EQ(warnings(), 2u);
    EXPECT_EQ(errors(), 0u);
    // One decryption must give the JSON back. A retry that encrypted its already encrypted text
    // would need two.
    EXPECT_EQ(opensslDecrypt(slurp(target())), json);  // encrypted once
}

TEST_F(RedundantWriter, AnErrorOfTheCipherReachesTheCaller) {
    EXPECT_THROW(writer().WriteFile(target().string(), "", false, true, 0), std::invalid_argument);
    EXPECT_FALSE(fs::exists(target()));
    EXPECT_TRUE(writer().writes.empty());
    EXPECT_EQ(warnings(), 0u);
}

TEST_F(RedundantWriter, AFirstRequestWithAHigherCountGetsFewerAttempts) {
    const std::string path = (data() / "missing-folder" / "out.json").string();
    // Starting at count 3, the first attempt still warns and the retry with count 4 is the last,
    // so there are two attempts instead of five.
    writer().WriteFile(path, "{}", false, false, 3);
    h.step();
    EXPECT_EQ(warnings(), 1u);
    EXPECT_EQ(errors(), 1u);
}
