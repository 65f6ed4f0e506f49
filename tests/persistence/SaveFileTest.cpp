// The save file document.

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "FakeLayer.h"
#include "PersistenceFixture.h"
#include "persistence/AndroidSaveFileIO.h"
#include "persistence/FallbackSaveFileIO.h"
#include "persistence/SaveFile.h"
#include "platform/json/JsonParser.h"

using namespace VetraUtils::Data;
using namespace persistence_test;
using platform::json::Node;
using platform::storage::PreferenceStore;

using SaveFiles = PersistenceTest;

namespace {

// No layer list is passed, so the document uses its own two layers: the file copy first, then the
// preference store. Opening the same name again after the returned object is gone reads what was
// stored, as a new process would.
std::unique_ptr<SaveFile> open(const std::string& name, bool forceNew = false,
                               platform::json::NodePtr defaults = nullptr) {
    return std::make_unique<SaveFile>("demo", name, false, forceNew, std::move(defaults), false);
}

}  // namespace

// Having no copy anywhere is the normal first start and not a read failure, so no warning is
// logged. The constructor writes the new file itself; the test never calls Flush().
TEST_F(SaveFiles, FirstStartCreatesTheFileInBothLayersWithoutAWarning) {
    auto file = open("progress.sav");
    EXPECT_TRUE(file->IsNewSaveFile());
    EXPECT_TRUE(fs::exists(data() / "progress.sav.sav"));
    EXPECT_TRUE(hasPref("progress.sav"));
    EXPECT_EQ(fileText("progress.sav"), "{}");
    EXPECT_EQ(prefText("progress.sav"), "{}");
    EXPECT_EQ(log.count("Failed to read SaveFile"), 0u);
    EXPECT_TRUE(log.contains(platform::LogLevel::Info, "Flushing save file progress.sav"));
    EXPECT_TRUE(file->Encrypted());
    EXPECT_TRUE(file->FileWriteDone());
    EXPECT_EQ(file->IOLayers().size(), 2u);
    // The order of the layers is the order of reading, so the file copy is tried before the
    // preference store.
    EXPECT_EQ(file->IOLayers()[0]->typeName(), "AndroidSaveFileIO");
    EXPECT_EQ(file->IOLayers()[1]->typeName(), "FallbackSaveFileIO");
}

TEST_F(SaveFiles, ContentIsReadBackInANewProcess) {
    {
        auto file = open("s");
        (*file)["A"].setInt(1);
        (*file)["B"].setBool(true);
        file->Flush();
    }
    // The first document was destroyed at the end of its block, so these values can only come from
    // the stored copies.
    auto again = open("s");
    EXPECT_FALSE(again->IsNewSaveFile());
    EXPECT_EQ((*again)["A"].asInt(), 1);
    EXPECT_TRUE((*again)["B"].asBool());
    EXPECT_EQ(log.count("Failed to read SaveFile"), 0u);
}

TEST_F(SaveFiles, MembersAreStoredInTheOrderTheyWereWrittenInTheExactTextForm) {
    auto file = open("s");
    (*file)["A"].setValue("1");
    (*file)["B"].setFloat(0.126f);
    file->Flush();
    // Values are stored as quoted text whatever setter was used, and 0.126f is written in its
    // short form, without the extra digits it would show as a double.
    EXPECT_EQ(fileText("s"), R"({"A":"1", "B":"0.126"})");
    // Decrypting with the openssl command line checks the stored format independently. A mistake
    // shared by Encrypt and Decrypt would cancel out if only Crypto were used.
    EXPECT_EQ(opensslDecrypt(PreferenceStore::getString("s")), R"({"A":"1", "B":"0.126"})");
}

TEST_F(SaveFiles, ADamagedFileCopyIsReadFromThePreferenceStore) {
    {
        auto file = open("s");
        (*file)["A"].setInt(7);
        file->Flush();
    }
    spit(data() / "s.sav", "damaged!");
    log.clear();
    auto file = open("s");
    // Exactly one warning, for the damaged file copy: the preference store then reads well, and
    // the file does not count as new because its content was recovered.
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "Failed to read SaveFile"), 1u);
    EXPECT_TRUE(
        log.contains(platform::LogLevel::Warning, "Failed to read SaveFile s using AndroidSaveFileIO."));
    EXPECT_FALSE(file->IsNewSaveFile());
    EXPECT_EQ((*file)["A"].asInt(), 7);
}

TEST_F(SaveFiles, BothCopiesDamagedGiveTwoWarningsThenTheAnyMethodWarningAndAFreshFile) {
    {
        auto file = open("s");
        (*file)["A"].setInt(7);
        file->Flush();
    }
    spit(data() / "s.sav", "damaged!");
    // This copy decrypts and parses, but its top level is an array. A save file has to be an
    // object, so the layer counts as unreadable all the same.
    PreferenceStore::setString("s", encrypt("[\"not an object\"]"));
    log.clear();
    auto file = open("s");
    std::vector<std::string> warnings;
    for (const auto& line : log.lines())
        if (line.level == platform::LogLevel::Warning) warnings.push_back(line.text);
    // The whole list is compared, so the order matters too: one warning for each layer as it is
    // tried, then the summary once none is left.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "Failed to read SaveFile s using AndroidSaveFileIO.",
                            "Failed to read SaveFile s using FallbackSaveFileIO.",
                            "Failed to read SaveFile s using any available method. Will create new file!"}));
    EXPECT_TRUE(file->IsNewSaveFile());
    EXPECT_FALSE(file->HasFlag("A"));
    EXPECT_EQ(fileText("s"), "{}");  // written to every layer at once
    EXPECT_EQ(prefText("s"), "{}");
}

TEST_F(SaveFiles, ZeroFilledAndTruncatedCopiesAreUnreadable) {
    {
        auto file = open("s");
        (*file)["A"].setInt(7);
        file->Flush();
    }
    const std::string good = slurp(data() / "s.sav");
    // Four kinds of damage: zeroes at full length, half the text, 12 characters and nothing.
    // Twelve base64 characters decode to 9 bytes, which is no multiple of the 8-byte DES block.
    // The empty file still exists, so it is warned about and not passed over as missing.
    for (const std::string& bad :
         std::vector<std::string>{std::string(good.size(), '\0'), good.substr(0, good.size() / 2),
                                  good.substr(0, 12), std::string()}) {
        spit(data() / "s.sav", bad);
        log.clear();
        auto file = open("s");
        EXPECT_TRUE(log.contains("Failed to read SaveFile s using AndroidSaveFileIO."));
        EXPECT_EQ((*file)["A"].asInt(), 7);
        // Each round starts again from the sound file copy.
        spit(data() / "s.sav", good);
    }
}

TEST_F(SaveFiles, ForceNewReadsNoLayer) {
    // Both copies are bad on purpose: reading either one would log a warning, so a count of zero
    // shows that neither was read.
    spit(data() / "s.sav", "damaged!");
    PreferenceStore::setString("s", "damaged too");
    auto defaults = Node::makeObject();
    (*defaults)["D"].setValue("default");
    auto file = open("s", true, defaults);
    EXPECT_EQ(log.count("Failed to read SaveFile"), 0u);
    EXPECT_TRUE(file->IsNewSaveFile());
    EXPECT_EQ(fileText("s"), R"({"D":"default"})");
    EXPECT_EQ(prefText("s"), R"({"D":"default"})");
}

TEST_F(SaveFiles, ANewFilesContentIsTheDefaultsObjectItself) {
    auto defaults = Node::makeObject();
    (*defaults)["D"].setValue("x");
    auto file = open("s", false, defaults);
    // This compares pointers, not content. The document takes the caller's object as its content,
    // so a change made through one is seen through the other.
    EXPECT_EQ(file->CurSaveFile(), defaults);
    EXPECT_EQ(file->DefaultValues(), defaults);
    auto plain = open("t");
    // With no defaults given, the content is the document's own implicit defaults object.
    EXPECT_EQ(plain->CurSaveFile(), plain->ImplicitDefaultValues());
}

TEST_F(SaveFiles, AMemberOnlyInTheDefaultsJoinsTheContentWhenRead) {
    {
        auto file = open("s");
        (*file)["A"].setInt(1);
        file->Flush();
    }
    auto defaults = Node::makeObject();
    (*defaults)["D"].setValue("from defaults");
    auto file = open("s", false, defaults);
    EXPECT_FALSE(file->HasFlag("D"));  // defaults are not consulted
    // Reading has a side effect here: the default node joins the content, so the next Flush()
    // stores D although nobody set it.
    EXPECT_EQ((*file)["D"].value(), "from defaults");
    EXPECT_TRUE(file->HasFlag("D"));
    EXPECT_EQ(file->CurSaveFile()->get("D"), defaults->get("D"));  // the default node itself
    file->Flush();
    EXPECT_EQ(fileText("s"), R"({"A":"1", "D":"from defaults"})");
}

TEST_F(SaveFiles, AMissingMemberReadAsAnIntegerIsAddedAndStoredAsZero) {
    auto file = open("s");
    // asInt() on a missing member creates it with 0, so even a plain read changes what the next
    // Flush() writes.
    EXPECT_EQ((*file)["COUNT"].asInt(), 0);
    EXPECT_TRUE(file->HasFlag("COUNT"));
    file->Flush();
    EXPECT_EQ(fileText("s"), R"({"COUNT":"0"})");
}

TEST_F(SaveFiles, AMissingMemberReadAsTextAddsNothing) {
    auto file = open("s");
    // Unlike asInt(), value() leaves the content alone, so a missing member can be read as text
    // without being stored.
    EXPECT_EQ((*file)["NAME"].value(), "");
    EXPECT_FALSE(file->HasFlag("NAME"));
    file->Flush();
    EXPECT_EQ(fileText("s"), "{}");
}

TEST_F(SaveFiles, WritingReplacesInPlaceOrAppends) {
    auto file = open("s");
    file->set("A", Node::makeString("1"));
    file->set("B", Node::makeString("2"));
    // Setting A again keeps its first place, so the order stays A, B while A's value becomes 3.
    file->set("A", Node::makeString("3"));
    EXPECT_EQ(file->Flags(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(file->ToString(), R"(s - {"A":"3", "B":"2"})");
}

TEST_F(SaveFiles, ALayerThatFailsWhileWritingIsNamedAndTheOthersAreStillWritten) {
    std::vector<std::unique_ptr<ISaveFileIO>> layers;
    auto failing = std::make_unique<FakeLayer>();
    failing->throwOnWrite = true;
    auto second = std::make_unique<FakeLayer>();
    // The raw pointer is taken before the layer is moved into the list. The document owns the
    // layer from then on, so the pointer may be used only while the document lives.
    FakeLayer* secondRaw = second.get();
    layers.push_back(std::move(failing));
    layers.push_back(std::move(second));
    // The fourth argument forces a new file, so the constructor already writes to the layers and
    // the failure happens here, without a Flush().
    SaveFile file("demo", "s", false, true, nullptr, false, std::move(layers));
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "Failed to write SaveFile s using FakeLayer."));
    // FakeLayer keeps the text just as it gets it. The document hands over plain JSON, so
    // encrypting is the work of the real layers.
    EXPECT_EQ(secondRaw->copies["s"], "{}");
}

TEST_F(SaveFiles, AnUnsuccessfulWriteIsReportedWithTheFilesTextForm) {
    std::vector<std::unique_ptr<ISaveFileIO>> layers;
    auto layer = std::make_unique<FakeLayer>();
    layer->reportFailure = true;
    layers.push_back(std::move(layer));
    SaveFile file("demo", "s", false, true, nullptr, false, std::move(layers));
    file["A"].setValue("x");
    file.Flush();
    // The constructor's own write took place before A was set, so a message containing A can only
    // come from the Flush().
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, R"(Failed to write data: s - {"A":"x"})"));
    // A report of failure still ends the write; otherwise a caller waiting for it would never
    // finish.
    EXPECT_TRUE(file.FileWriteDone());
}

TEST_F(SaveFiles, FileWriteDoneIsFalseFromTheFlushUntilALayerReports) {
    std::vector<std::unique_ptr<ISaveFileIO>> layers;
    auto layer = std::make_unique<FakeLayer>();
    FakeLayer* raw = layer.get();
    layers.push_back(std::move(layer));
    SaveFile file("demo", "s", false, false, nullptr, false, std::move(layers));
    // Switched off only after construction. The constructor's write of the new file has been
    // reported by then, so just the write from Flush() is outstanding.
    raw->report = false;
    file.Flush();
    EXPECT_FALSE(file.FileWriteDone());
    raw->FileWriteCompelte.raise(true);
    EXPECT_TRUE(file.FileWriteDone());
}

TEST_F(SaveFiles, ReadingStopsAtTheFirstReadableLayer) {
    std::vector<std::unique_ptr<ISaveFileIO>> layers;
    auto first = std::make_unique<FakeLayer>();
    auto second = std::make_unique<FakeLayer>();
    first->copies["s"] = R"({"from":"first"})";
    second->copies["s"] = R"({"from":"second"})";
    FakeLayer* secondRaw = second.get();
    layers.push_back(std::move(first));
    layers.push_back(std::move(second));
    SaveFile file("demo", "s", false, false, nullptr, false, std::move(layers));
    EXPECT_EQ(file["from"].value(), "first");
    // The later layer is looked at, but its good copy is left as it is.
    EXPECT_EQ(secondRaw->writes, 0);
    // The two copies differ, yet the second is kept: a later copy is checked for being readable,
    // not for matching the first.
    EXPECT_EQ(secondRaw->copies["s"], R"({"from":"second"})");
}

TEST_F(SaveFiles, ALaterLayerMissingOrDamagedIsRepairedRightAfterAGoodRead) {
    struct Case {
        const char* what;
        std::optional<std::string> secondCopy;  // none: the layer holds no copy
    };
    // The second layer in turn holds nothing, JSON that breaks off, and valid JSON that is an
    // array. All three need the repair.
    for (const Case& c : {Case{"missing", std::nullopt}, Case{"damaged", std::string("{\"from\":")},
                          Case{"not an object", std::string("[1]")}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<ISaveFileIO>> layers;
        auto first = std::make_unique<FakeLayer>();
        auto second = std::make_unique<FakeLayer>();
        first->copies["s"] = R"({"from":"first"})";
        if (c.secondCopy) second->copies["s"] = *c.secondCopy;
        FakeLayer* secondRaw = second.get();
        layers.push_back(std::move(first));
        layers.push_back(std::move(second));
        SaveFile file("demo", "s", false, false, nullptr, false, std::move(layers));
        EXPECT_EQ(file["from"].value(), "first");
        // The repair is done by the constructor, before any Flush(), and copies the content of the
        // layer that was read.
        EXPECT_EQ(secondRaw->copies["s"], R"({"from":"first"})");
        EXPECT_TRUE(log.contains("Restored the copy of SaveFile s in FakeLayer from FakeLayer."));
        // Without this, the message from one case would satisfy the check in the next.
        log.clear();
    }
}

TEST_F(SaveFiles, FileWriteDoneWaitsForEveryLayerNotOnlyTheFirstToReport) {
    std::vector<std::unique_ptr<ISaveFileIO>> layers;
    auto quick = std::make_unique<FakeLayer>();
    auto slow = std::make_unique<FakeLayer>();
    FakeLayer* slowRaw = slow.get();
    layers.push_back(std::move(quick));
    layers.push_back(std::move(slow));
    SaveFile file("demo", "s", false, true, nullptr, false, std::move(layers));
    slowRaw->report = false;  // a busy store that retries later
    file["A"].setValue("x");
    file.Flush();
    // The quick layer has already reported, but the slow one still owes its report, so the write
    // is not done.
    EXPECT_FALSE(file.FileWriteDone());
    file.Flush();  // a second write while the first waits: both are waited for
    // Reports are counted per write. Two flushes leave the slow layer owing two, so the first
    // report brings that to one and only the second finishes.
    slowRaw->FileWriteCompelte.raise(true);
    EXPECT_FALSE(file.FileWriteDone());
    slowRaw->FileWriteCompelte.raise(true);
    EXPECT_TRUE(file.FileWriteDone());
    // A layer that throws has nothing in flight.
    slowRaw->throwOnWrite = true;
    file.Flush();
    EXPECT_TRUE(file.FileWriteDone());
}

TEST_F(SaveFiles, ANumberBeyondADoublesRangeDoesNotMakeTheCopyUnreadable) {
    std::vector<std::unique_ptr<ISaveFileIO>> layers;
    auto only = std::make_unique<FakeLayer>();
    // The two bare numbers lie beyond the largest double, about 1.8e308. They are brought to the
    // nearest limit with their sign kept, so the members around them stay readable.
    only->copies["s"] = R"({"SFX_VOLUME":"0.4","big":1e400,"small":-1e999,"QUALITY":"1"})";
    layers.push_back(std::move(only));
    SaveFile file("demo", "s", false, false, nullptr, false, std::move(layers));
    EXPECT_FALSE(file.IsNewSaveFile());
    EXPECT_EQ(file["SFX_VOLUME"].value(), "0.4");
    EXPECT_EQ(file["QUALITY"].value(), "1");
    // std::stod throws when a number is out of range, so this also shows that the text form itself
    // stays within it.
    EXPECT_EQ(std::stod(file["big"].value()), std::numeric_limits<double>::max());
    EXPECT_EQ(std::stod(file["small"].value()), -std::numeric_limits<double>::max());
}

TEST_F(SaveFiles, ALayerWithoutACopyIsSkippedSilently) {
    std::vector<std::unique_ptr<ISaveFileIO>> layers;
    auto first = std::make_unique<FakeLayer>();
    auto second = std::make_unique<FakeLayer>();
    second->copies["s"] = R"({"from":"second"})";
    layers.push_back(std::move(first));
    layers.push_back(std::move(second));
    SaveFile file("demo", "s", false, false, nullptr, false, std::move(layers));
    EXPECT_EQ(file["from"].value(), "second");
    EXPECT_FALSE(file.IsNewSaveFile());
    // FakeLayer throws when asked for a copy it does not hold. A count of zero shows that a
    // missing copy is not reported as a failed read.
    EXPECT_EQ(log.count("Failed to read SaveFile"), 0u);
}
