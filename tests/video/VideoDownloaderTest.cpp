// The video downloader against a local file server with fault modes: every run ends in its
// state, on the main interface, with nothing written outside the data folder and no partial
// file under a video's own name.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <system_error>
#include <thread>

#include "FileServer.h"
#include "TestServers.h"
#include "navigation/Navigator.h"
#include "network/NetworkConfig.h"
#include "persistence/SaveDataManager.h"
#include "persistence/SettingsFactory.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/net/NetSettings.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Folders.h"
#include "support/ForwardingFileSystem.h"
#include "support/Harness.h"
#include "platform/ui/Text.h"
#include "video/VideoDownloader.h"
#include "visual/ScalingBar.h"

namespace fs = std::filesystem;
using State = VideoDownloader::State;

namespace {

// Reads in binary so that no byte is translated. A file that cannot be opened gives an empty
// string, so a test for a missing file has to use fs::exists.
std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The bytes start at offset 0 of the server's pattern, so generated(1200) is also the beginning of
// a longer served file. The tests of partial files rely on that.
std::string generated(std::uint64_t size) {
    std::string s(size, '\0');
    demo_server::generate(0, s.data(), s.size());
    return s;
}

// Entries are numbered from file0 without gaps: a.mp4 of 3000 bytes becomes {"file0": {"name":
// "a.mp4", "size": 3000}}. Names go in unescaped, so a case can pass a JSON escape of its own; no
// files give "{}".
std::string listOf(const std::vector<std::pair<std::string, std::int64_t>>& files) {
    std::string out = "{";
    for (std::size_t i = 0; i < files.size(); ++i)
        out += (i ? ", " : "") + std::string("\"file") + std::to_string(i) + "\": {\"name\": \"" +
               files[i].first + "\", \"size\": " + std::to_string(files[i].second) + "}";
    return out + "}";
}

// A harness on the demo product (for its "Interface"), the data folder one level down so that a
// write beside it shows, the settings loaded with offline storage on, and a file server.
struct Downloader : ::testing::Test {
    // The server outlives the engine, whose connections to it end with it.
    demo_server::FileServer server;
    platform::testing::Harness h{{.product = "content/demo"}};
    fs::path store;

    void SetUp() override {
        store = h.dataDir() / "store";
        fs::create_directories(store);
        platform::storage::Folders::useDataDir(store);
        ASSERT_TRUE(server.start());
        NetworkConfig config;
        config.connectTimeoutMs = 2000;
        config.noByteTimeoutMs = 300;
        NetworkConfig::use(config);
        auto& settings = VetraUtils::Data::SaveDataManager::getInstance();
        VetraUtils::Data::SettingsFactory::setSettingsReference(&settings);
        settings.setOfflineVideoStorage(true);
        settings.setPlayedIntro(true);  // seen on an earlier visit: the home screen stays home
    }

    // The scene "VideoDownloader" with its list, bar and status line, downloading from /v/.
    void open() {
        // The address is read from the server at each opening, so a server that was restarted is
        // still found. The "#id/Component" references tie the downloader to the list, the text and
        // the bar of this same scene.
        h.loadSceneText("VideoDownloader", R"({"objects": [
          {"name": "CONFIG_DEBUG", "components": [{"type": "ProductConfig", "DOWNLOAD_URL_BASE": ")" +
                                               server.url("/v/") + R"("}]},
          {"id": "bar", "name": "Bar", "components": [{"type": "ScalingBar", "scaleType": "X"}]},
          {"id": "c", "name": "Canvas", "components": [{"type": "Canvas"}]},
          {"id": "status", "name": "Status", "parent": "#c", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
          {"id": "d", "name": "Downloader", "components": [{"type": "GenericDownloadList"},
            {"type": "VideoDownloader", "list": "#d/GenericDownloadList", "statusText": "#status/Text", "bar": "#bar/ScalingBar"}]}
        ]})");
    }
    bool onInterface() { return h.engine().scenes().activeSceneName() == "Interface"; }
    // Opens the downloader and runs until it has moved on; its state.
    State run() {
        open();
        // A non-fatal check, since a fatal one cannot be used in a function that returns a value.
        // The state is static and can be read after the downloader's scene has gone.
        EXPECT_TRUE(h.stepUntil([&] { return onInterface(); }, 600)) << "still on the downloader";
        return VideoDownloader::VideoState.get();
    }
    void serve(const std::string& name, std::uint64_t size) { server.addGenerated("/v/" + name, size); }
    void list(const std::string& text) { server.addText("/v/list.json", text); }

    // Every listed video present is whole; nothing lies beside the data folder; the folder holds
    // only the videos, their ".part" files, the list and the application's own files.
    void expectTidy(const std::vector<std::pair<std::string, std::int64_t>>& files) {
        std::set<std::string> allowed = {"list.json", "preferences.db", "settings.sav.sav", "Documents",
                                         "AppData"};
        for (auto& [name, size] : files) {
            allowed.insert(name);
            allowed.insert(name + ".part");
            // A listed video that is absent is no failure here, as many runs end without it. What
            // must not happen is a file under its final name with other bytes than the server's.
            if (fs::exists(store / name)) {
                EXPECT_EQ(slurp(store / name), generated(size)) << name;
            }
        }
        for (auto& entry : fs::directory_iterator(store)) {
            std::string n = entry.path().filename().string();
            // The prefix also covers files the database keeps beside itself, such as
            // preferences.db-wal. The length test keeps substr in range and leaves out a file
            // named just ".sav".
            const bool own =
                n.rfind("preferences.db", 0) == 0 || (n.size() > 4 && n.substr(n.size() - 4) == ".sav");
            EXPECT_TRUE(allowed.count(n) || own) << "unexpected " << n;
        }
        for (auto& entry : fs::directory_iterator(h.dataDir()))
            EXPECT_EQ(entry.path().filename(), "store") << "written outside the data folder";
    }
};

}  // namespace

TEST_F(Downloader, DownloadsWhatIsMissingOrOfTheWrongSizeAndSavesTheList) {
    serve("a.mp4", 3000);
    serve("b.mp4", 7000);
    serve("c.mp4", 100);
    const std::vector<std::pair<std::string, std::int64_t>> files = {
        {"a.mp4", 3000}, {"b.mp4", 7000}, {"c.mp4", 100}};
    list(listOf(files));
    // c.mp4 is there already; b.mp4 is one byte short and is fetched again.
    std::ofstream(store / "c.mp4", std::ios::binary) << generated(100);
    std::ofstream(store / "list.json") << listOf({{"c.mp4", 100}});  // an older list, replaced
    std::ofstream(store / "b.mp4", std::ios::binary) << generated(6999);
    EXPECT_EQ(run(), State::FILES_VERIFIED);
    expectTidy(files);
    EXPECT_EQ(slurp(store / "b.mp4").size(), 7000u);
    EXPECT_EQ(slurp(store / "list.json"), listOf(files));
    // c.mp4 has the listed size and is not asked for again. Requests for the b.mp4 of 6999 bytes
    // and the absent a.mp4 make up the rest of the count.
    EXPECT_EQ(server.requests(), 3);  // the list, a.mp4 and b.mp4
    EXPECT_TRUE(h.log().contains("Starting to verify using downloaded list"));
    EXPECT_TRUE(h.log().contains("Finished download for:a.mp4"));
    EXPECT_TRUE(h.log().contains("Verified files"));
    // The part must not stay behind once the video has its own name.
    EXPECT_FALSE(fs::exists(store / "a.mp4.part"));
}

TEST_F(Downloader, AVideoLongerThanListedIsFetchedAgain) {
    // One byte too many is no more a whole video than one too few.
    serve("c.mp4", 100);
    list(listOf({{"c.mp4", 100}}));
    std::ofstream(store / "c.mp4", std::ios::binary) << generated(100) << "x";
    EXPECT_EQ(run(), State::FILES_VERIFIED);
    EXPECT_EQ(server.requests(), 2);  // the list and c.mp4
    EXPECT_EQ(slurp(store / "c.mp4"), generated(100));
}

TEST_F(Downloader, AResumeTheServerCannotSatisfyDropsThePartSoTheNextRunStartsOver) {
    // A part as long as the whole video: its rest is "bytes=5000-", which the server answers
    // with 416. The part is not a beginning it can resume from.
    serve("a.mp4", 5000);
    list(listOf({{"a.mp4", 5000}}));
    std::ofstream(store / "a.mp4.part", std::ios::binary) << std::string(5000, 'z');
    EXPECT_EQ(run(), State::ERROR);
    EXPECT_EQ(server.lastRange(), "bytes=5000-");
    EXPECT_FALSE(fs::exists(store / "a.mp4.part"));
    VideoDownloader::VideoState = State::CEHCK_NOT_RUN;
    EXPECT_EQ(run(), State::FILES_VERIFIED);
    EXPECT_EQ(server.lastRange(), "");
    expectTidy({{"a.mp4", 5000}});

    // A part longer than the whole video (left by a longer version of it) is no beginning
    // either: the video is fetched whole at once, and the part is not counted as room the
    // video no longer needs.
    fs::remove(store / "a.mp4");
    std::ofstream(store / "a.mp4.part", std::ios::binary) << std::string(6000, 'z');
    VideoDownloader::VideoState = State::CEHCK_NOT_RUN;
    EXPECT_EQ(run(), State::FILES_VERIFIED);
    EXPECT_EQ(server.lastRange(), "");
    expectTidy({{"a.mp4", 5000}});
}

TEST_F(Downloader, TheBarAndTextFollowTheBytesOfThePass) {
    serve("a.mp4", 3000);
    serve("b.mp4", 7000);
    list(listOf({{"a.mp4", 3000}, {"b.mp4", 7000}}));
    open();
    platform::Ref<ScalingBar> bar(platform::findObjectOfType<ScalingBar>());
    platform::Ref<platform::ui::Text> text(platform::findObjectByName("Status")->getComponent<platform::ui::Text>());
    // Every frame's values are collected and looked up afterwards, so the test does not depend on
    // the frame in which a value appears.
    std::set<float> seen;
    std::set<std::string> texts;
    ASSERT_TRUE(h.stepUntil([&] {
        if (onInterface()) return true;
        if (!bar || !text) return false;  // gone with the downloader's scene
        seen.insert(bar->precentage());
        texts.insert(text->text);
        return false;
    }));
    // Each file ends on a frame of its own in a repeatable run: 30 % after the first, 100 % after both.
    EXPECT_TRUE(seen.count(30.0f));
    EXPECT_TRUE(seen.count(100.0f));
    EXPECT_TRUE(texts.count("Se descarcă animațiile...\r\n30%"));
    EXPECT_TRUE(texts.count("Se verifică fișierele..."));
}

// With nothing but empty files missing, the total is 0 bytes and the share would be 0 / 0. The bar
// must show 100 instead, and the run must go on to create the file.
TEST_F(Downloader, MissingFilesOfSizeZeroShowAFullBar) {
    serve("empty.mp4", 0);
    list(listOf({{"empty.mp4", 0}}));
    open();
    // The downloader's objects go when the next scene loads, before it is active.
    platform::Ref<ScalingBar> bar(platform::findObjectOfType<ScalingBar>());
    platform::Ref<platform::ui::Text> text(platform::findObjectByName("Status")->getComponent<platform::ui::Text>());
    bool full = false;
    ASSERT_TRUE(h.stepUntil([&] {
        if (onInterface()) return true;
        if (!bar || !text) return false;
        // Text and bar are compared within one frame, so they must agree with each other and not
        // just reach 100 at some time.
        if (text->text == "Se descarcă animațiile...\r\n100%" && bar->precentage() == 100.0f) full = true;
        return false;
    }));
    EXPECT_TRUE(full);
    EXPECT_EQ(VideoDownloader::VideoState.get(), State::FILES_VERIFIED);
    EXPECT_EQ(fs::file_size(store / "empty.mp4"), 0u);
}

TEST_F(Downloader, ACutConnectionKeepsThePartAndTheNextRunAsksForTheRest) {
    serve("a.mp4", 5000);
    list(listOf({{"a.mp4", 5000}}));
    server.faults().cutAfter = 1200;
    // One cut is enough: the next run, against the same server, must be able to fetch the rest.
    server.faults().cutOnce = true;
    EXPECT_EQ(run(), State::ERROR);
    EXPECT_TRUE(h.log().contains("Error during download, skipping."));
    EXPECT_FALSE(fs::exists(store / "a.mp4"));
    ASSERT_TRUE(fs::exists(store / "a.mp4.part"));
    // The part holds the true first 1200 bytes. Anything else in it would spoil the video when the
    // rest is appended.
    EXPECT_EQ(slurp(store / "a.mp4.part"), generated(1200));

    EXPECT_EQ(run(), State::FILES_VERIFIED);
    // 1200 bytes cover the offsets 0 to 1199, so the request goes on at 1200. The comparison of
    // the whole file in expectTidy then shows that the two pieces fit together.
    EXPECT_EQ(server.lastRange(), "bytes=1200-");
    expectTidy({{"a.mp4", 5000}});
    EXPECT_FALSE(fs::exists(store / "a.mp4.part"));
}

TEST_F(Downloader, AServerThatIgnoresTheRangeStartsTheFileOver) {
    serve("a.mp4", 5000);
    list(listOf({{"a.mp4", 5000}}));
    server.faults().ignoreRange = true;
    // The part is filled with 'z' so that any use of it shows. The server sends the file from its
    // beginning despite the range, and appending that would give 6200 bytes starting with the
    // wrong ones.
    std::ofstream(store / "a.mp4.part", std::ios::binary) << std::string(1200, 'z');
    EXPECT_EQ(run(), State::FILES_VERIFIED);
    EXPECT_EQ(server.lastRange(), "bytes=1200-");
    expectTidy({{"a.mp4", 5000}});
}

// Each fault must end in ERROR with nothing under a.mp4. A part stays when the bytes so far are a
// good beginning, as after a stall; a wrong length or an error status leaves none.
TEST_F(Downloader, TransferFaultsEndInErrorWithoutAFileUnderItsName) {
    struct Case {
        const char* what;
        std::int64_t listed;  // the server has 4000 bytes
        std::function<void(demo_server::Faults&)> fault;
        bool partKept;  // a beginning worth resuming
    };
    // The server's file is 4000 bytes throughout, so listing 5000 or 3000 is what makes the first
    // two cases a mismatch. The other cases list the true size and disturb the transfer.
    const Case cases[] = {
        {"a body shorter than listed", 5000, [](auto&) {}, false},
        {"a body longer than listed", 3000, [](auto&) {}, false},
        {"a stall", 4000, [](auto& f) { f.stallAfter = 1000; }, true},
        {"a 404", 4000, [](auto& f) { f.status = 404; }, false},
        {"a 500", 4000, [](auto& f) { f.status = 500; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The part of the case before would turn this one into a resumed download, and its faults
        // would mix with the new one, so both are cleared before the next fault is set.
        fs::remove_all(store / "a.mp4.part");
        server.faults().stallAfter = -1;
        server.faults().status = 0;
        serve("a.mp4", 4000);
        list(listOf({{"a.mp4", c.listed}}));
        c.fault(server.faults());
        // The state is static and outlives a run. Resetting it makes sure that the ERROR comes
        // from this case and not from the one before.
        VideoDownloader::VideoState = State::CEHCK_NOT_RUN;
        EXPECT_EQ(run(), State::ERROR);
        EXPECT_FALSE(fs::exists(store / "a.mp4"));
        EXPECT_EQ(fs::exists(store / "a.mp4.part"), c.partKept);
        if (c.partKept) {
            EXPECT_EQ(slurp(store / "a.mp4.part"), generated(1000));
        }
        expectTidy({{"a.mp4", c.listed}});
    }
    server.faults().stallAfter = -1;
}

TEST_F(Downloader, BadListsAreRefusedAndNeverReplaceTheSavedOne) {
    struct Case {
        const char* what;
        std::string list;
    };
    const Case cases[] = {
        {"a parent folder", listOf({{"../x", 10}})},
        {"a sub-folder", listOf({{"a/b", 10}})},
        {"the list itself", listOf({{"list.json", 10}})},
        {"a save file", listOf({{"x.sav", 10}})},
        {"the start-up's write probe", listOf({{".write-probe", 10}})},
        {"the documents folder", listOf({{"Documents", 10}})},
        {"a control character", listOf({{"a\\u0001b", 10}})},
        {"an empty name", listOf({{"", 10}})},
        {"a negative size", listOf({{"a.mp4", -1}})},
        {"a fractional size", R"({"file0": {"name": "a.mp4", "size": 1.5}})"},
        {"not an object", R"(["file0"])"},
        {"not JSON", "{file0:"},
        {"more than 4 MiB", listOf({{"a.mp4", 10}}) + std::string(5 << 20, ' ')},
    };
    serve("x", 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list(c.list);
        VideoDownloader::VideoState = State::CEHCK_NOT_RUN;
        const int before = server.requests();
        EXPECT_EQ(run(), State::COULD_NOT_VERIFY);
        EXPECT_FALSE(fs::exists(store / "list.json"));
        EXPECT_EQ(server.requests() - before, 1);  // the list only
        expectTidy({});
    }
    // With a good saved list, a bad fetched one leaves it in use and untouched.
    const std::string saved = listOf({{"x", 10}});
    std::ofstream(store / "list.json") << saved;
    list(listOf({{"../x", 10}}));
    EXPECT_EQ(run(), State::FILES_VERIFIED);
    EXPECT_EQ(slurp(store / "list.json"), saved);
    EXPECT_TRUE(h.log().contains("Starting to verify using saved list"));
    EXPECT_FALSE(fs::exists(h.dataDir() / "x"));
}

// The saved list gives a size as a string and has no file1. Reading stops at that gap, so "b" is
// never asked for; the server does not have it, and a request for it would have failed the run.
TEST_F(Downloader, WithoutTheRemoteListTheSavedOneIsUsedAsItIs) {
    serve("a.mp4", 300);
    const std::string saved =
        "{\"file0\": {\"name\": \"a.mp4\", \"size\": \"300\"}, \"file2\": {\"name\": \"b\", \"size\": 1}}";
    std::ofstream(store / "list.json") << saved;
    EXPECT_EQ(run(), State::FILES_VERIFIED);  // no list on the server: 404
    EXPECT_EQ(slurp(store / "list.json"), saved);
    EXPECT_TRUE(h.log().contains("Starting to verify using saved list"));
    expectTidy({{"a.mp4", 300}});

    // Without any list, the a.mp4 that is already there cannot be judged, so the outcome is
    // COULD_NOT_VERIFY and not success.
    fs::remove(store / "list.json");
    VideoDownloader::VideoState = State::CEHCK_NOT_RUN;
    EXPECT_EQ(run(), State::COULD_NOT_VERIFY);
    EXPECT_TRUE(h.log().contains("Could not fetch remote list and local list doesn't exist"));
}

namespace {

// The storage layer of a nearly full disk: `room` bytes fit, the free space says so, and every
// write past them fails with ENOSPC.
class FullDisk : public platform::testing::ForwardingFileSystem {
public:
    // The room is shared with the files this object opens, because the budget belongs to the disk
    // and not to one file.
    explicit FullDisk(std::uint64_t room)
        : room_(std::make_shared<std::int64_t>(static_cast<std::int64_t>(room))) {}
    // Set apart from the real room, so that a test can report plenty of space on a disk that is
    // about to fill.
    std::uint64_t reported = 0;
    std::uint64_t freeSpace(const Path&) override { return reported; }
    // Both ways of opening a file for writing are wrapped; one left out would write past the
    // budget unnoticed.
    std::unique_ptr<platform::storage::WritableFile> createExclusive(const Path& p) override {
        return std::make_unique<File>(real->createExclusive(p), room_);
    }
    std::unique_ptr<platform::storage::WritableFile> openAppend(const Path& p) override {
        return std::make_unique<File>(real->openAppend(p), room_);
    }

private:
    struct File : platform::storage::WritableFile {
        File(std::unique_ptr<platform::storage::WritableFile> f, std::shared_ptr<std::int64_t> room)
            : file(std::move(f)), room(std::move(room)) {}
        // A write fits whole or fails whole: the check comes before the room is reduced and before
        // a byte reaches the real file. A write of exactly the remaining size still fits. Deleting
        // a file gives no room back.
        void write(std::span<const std::uint8_t> bytes) override {
            if (static_cast<std::int64_t>(bytes.size()) > *room)
                throw std::system_error(ENOSPC, std::generic_category(), "write");
            *room -= static_cast<std::int64_t>(bytes.size());
            file->write(bytes);
        }
        void sync() override { file->sync(); }
        void close() override { file->close(); }
        std::unique_ptr<platform::storage::WritableFile> file;
        std::shared_ptr<std::int64_t> room;
    };
    std::shared_ptr<std::int64_t> room_;
};

}  // namespace

TEST_F(Downloader, TooLittleRoomIsFoundBeforeTheDownloadOrWhenTheDiskFills) {
    serve("a.mp4", 6000);
    serve("b.mp4", 4000);
    const std::string text = listOf({{"a.mp4", 6000}, {"b.mp4", 4000}});
    list(text);
    // 1 MiB is far more than the 10000 bytes needed, so the first run can be stopped by the
    // reported figure alone.
    auto disk = std::make_shared<FullDisk>(1 << 20);
    platform::storage::ScopedFileSystem scoped(disk);

    // Exactly as much room as is missing is not enough.
    disk->reported = 10000;
    EXPECT_EQ(run(), State::NO_SPACE);
    EXPECT_TRUE(h.log().contains("Not enough space to download!"));
    // The list is the one request: the room is compared before a video is asked for.
    EXPECT_EQ(server.requests(), 1);
    expectTidy({{"a.mp4", 6000}, {"b.mp4", 4000}});
    EXPECT_FALSE(fs::exists(store / "a.mp4.part"));

    // The free space says yes, but the disk fills during the second file.
    auto filling = std::make_shared<FullDisk>(text.size() + 6000 + 1500);  // the saved list takes its share
    // 1 GiB passes the check made beforehand. The real budget holds the list, the 6000 bytes of
    // a.mp4 and 1500 of the 4000 bytes of b.mp4, so the failure comes in the middle of b.mp4.
    filling->reported = 1 << 30;
    platform::storage::ScopedFileSystem scoped2(filling);
    // A disk that fills during the download ends in ERROR; NO_SPACE is the answer of the check
    // made before it. The a.mp4 that was finished first is kept.
    EXPECT_EQ(run(), State::ERROR);
    EXPECT_TRUE(fs::exists(store / "a.mp4"));
    EXPECT_FALSE(fs::exists(store / "b.mp4"));
    expectTidy({{"a.mp4", 6000}, {"b.mp4", 4000}});
}

TEST_F(Downloader, ASceneChangeDuringADownloadStopsItAndLeavesOnlyThePart) {
    // The transfer has to be caught half-way, so frames must go by while it is still open.
    platform::net::NetSettings::current().settleInFrame = false;
    NetworkConfig config;
    // The server stalls after 2000 bytes. With the 300 ms of SetUp the download would soon end in
    // an error of its own, before the scene change could stop it.
    config.noByteTimeoutMs = 30000;
    NetworkConfig::use(config);
    serve("a.mp4", 5000);
    list(listOf({{"a.mp4", 5000}}));
    server.faults().stallAfter = 2000;
    open();
    auto* downloader = platform::findObjectOfType<VideoDownloader>();
    ASSERT_TRUE(h.stepUntil(
        [&] {
            // The server sends in real time while the frames run as fast as they can, so the wait
            // gives the bytes time to arrive. The loader is null until a download has begun and is
            // tested first.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return downloader->loader && downloader->loader->loadedBytes() >= 2000;
        },
        3000));
    // Mid-file, the bar and the text show the bytes so far: 2000 of 5000.
    h.step();
    EXPECT_EQ(platform::findObjectOfType<ScalingBar>()->precentage(), 40.0f);
    EXPECT_EQ(platform::findObjectByName("Status")->getComponent<platform::ui::Text>()->text,
              "Se descarcă animațiile...\r\n40%");
    h.loadSceneText("Other", R"({"objects": []})");
    // The frames after the change give a leftover of the download the chance to show itself, by
    // setting a state or by loading the Interface over "Other".
    h.step(3);
    server.faults().stallAfter = -1;
    EXPECT_EQ(VideoDownloader::VideoState.get(), State::CEHCK_NOT_RUN);
    EXPECT_EQ(h.engine().scenes().activeSceneName(), "Other");
    EXPECT_FALSE(fs::exists(store / "a.mp4"));
    EXPECT_TRUE(fs::exists(store / "a.mp4.part"));
    expectTidy({{"a.mp4", 5000}});
}

TEST_F(Downloader, WithoutOfflineStorageItMovesOnAtOnce) {
    VetraUtils::Data::SettingsFactory::Settings()->setOfflineVideoStorage(false);
    serve("a.mp4", 10);
    list(listOf({{"a.mp4", 10}}));
    // A value this run would not produce by itself: finding it unchanged shows that the state was
    // not touched.
    VideoDownloader::VideoState = State::NO_SPACE;
    open();
    h.step(2);
    EXPECT_TRUE(onInterface());
    EXPECT_EQ(VideoDownloader::VideoState.get(), State::NO_SPACE);
    EXPECT_EQ(server.requests(), 0);
}

TEST(DownloadList, ReadsNumberedEntriesUntilTheFirstGap) {
    auto e = VetraUtils::Video::readDownloadList(
        R"({"file0": {"name": "a", "size": 12}, "file1": {"name": "b", "size": "12"}, "file3": {"name": "c", "size": 1}, "other": 1})");
    EXPECT_EQ(e.names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(e.sizes, (std::vector<std::int64_t>{12, 12}));
    EXPECT_EQ(
        VetraUtils::Video::readDownloadList(R"({"file0": {"name": "a", "size": "9223372036854775807"}})")
            .sizes[0],
        INT64_MAX);
    EXPECT_THROW(
        VetraUtils::Video::readDownloadList(R"({"file0": {"name": "a", "size": "9223372036854775808"}})"),
        std::invalid_argument);
    for (const char* name :
         {"..", ".", "a\\b", "c:d", "LIST.JSON", "p.SAV", "a.mp4.part", "preferences.db-wal",
          // the program's own: the data folder's write probe and the folders kept beside the data
          ".write-probe", "Documents", "appdata"})
        EXPECT_FALSE(VetraUtils::Video::isPlainFileName(name)) << name;
    for (const char* name : {"c1lectia1.mp4", "ăâî.mp4", "a b.mp4", "..a"})
        EXPECT_TRUE(VetraUtils::Video::isPlainFileName(name)) << name;
}

TEST(StartupWithOfflineStorage, GoesThroughTheDownloaderToTheInterface) {
    platform::testing::Harness h({.product = "content/demo"});
    // The settings file says so before the start-up reads it.
    VetraUtils::Data::SaveDataManager::getInstance().setOfflineVideoStorage(true);
    h.loadScene("Startup");
    bool downloaderSeen = false;
    ASSERT_TRUE(h.stepUntil(
        [&] {
            const auto& active = h.engine().scenes().activeSceneName();
            // The downloader's scene may be up for a few frames and is gone at the end, so having
            // seen it is remembered.
            downloaderSeen = downloaderSeen || active == "VideoDownloader";
            return active == "Interface";
        },
        1200));
    EXPECT_TRUE(downloaderSeen);
    EXPECT_TRUE(h.log().contains("Loading:VideoDownloader"));
    EXPECT_TRUE(h.log().contains("Fetching list from http://127.0.0.1:18473/demo/offline/list.json"));
    // Whether the demo server runs beside the test or not, the check has run.
    EXPECT_NE(VideoDownloader::VideoState.get(), State::CEHCK_NOT_RUN);
    // No connectivity check: the videos are not streamed.
    EXPECT_FALSE(h.log().contains("ConnectivityChecker final status"));
    // The navigator is free again for the next scene change.
    h.advance(2);
    EXPECT_FALSE(Navigator::getInstance().isLoading());
    EXPECT_TRUE(Navigator::getInstance().LoadLevel("Interface_Capitol"));
    EXPECT_TRUE(
        h.stepUntil([&] { return h.engine().scenes().activeSceneName() == "Interface_Capitol"; }, 600));
}

TEST_F(Downloader, OverHttpsTheServersCertificateIsChecked) {
    // The server of the test CA is trusted when the product names that CA; a self-signed one is
    // not, neither for the list (a worker's request) nor for a video (the frame loop's).
    const auto& certs = nettest::Certificates::get();
    platform::net::NetSettings::current().extraAuthorityFile = certs.ca;
    struct Case {
        const char* what;
        nettest::Certificates::Pair pair;
        State outcome;
    };
    const Case cases[] = {{"a certificate of the trusted CA", certs.good, State::FILES_VERIFIED},
                          {"a self-signed certificate", certs.selfSigned, State::COULD_NOT_VERIFY}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.stop();
        ASSERT_TRUE(server.start(0, c.pair.cert, c.pair.key));
        serve("a.mp4", 2000);
        list(listOf({{"a.mp4", 2000}}));
        fs::remove(store / "a.mp4");
        fs::remove(store / "list.json");
        h.log().clear();
        EXPECT_EQ(run(), c.outcome);
        EXPECT_EQ(fs::exists(store / "a.mp4"), c.outcome == State::FILES_VERIFIED);
        // A refused list says why, not only that there is none.
        if (c.outcome == State::COULD_NOT_VERIFY) {
            EXPECT_TRUE(h.log().contains(platform::LogLevel::Warning, "Could not fetch the download list from https://"));
            EXPECT_TRUE(h.log().contains("Could not fetch remote list and local list doesn't exist (") &&
                        h.log().contains("certificate"));
        }
    }
}
