// Whole runs of the program: what the demo leaves in its data folder, and how it recovers from
// damaged copies. The runs use the XDG folders, pointed at a scratch folder through the
// environment, or --data-dir.

#include <nlohmann/json.hpp>

#include "PersistenceFixture.h"

using namespace persistence_test;
using platform::testing::runCommand;

namespace {

// The resolution is the program's screen, whatever size that is; the run's first visit has
// played the intro.
const char* kNewSettings =
    R"({"RESOLUTION":"%R", "BACKGROUND_VOLUME":"0.126", "SFX_VOLUME":"0.7", "VOICE_VOLUME":"1", )"
    R"("MOVIE_VOLUME":"1", "QUALITY":"2", "PLAYED_INTRO":"true", "GGS_ASK_STATE":"true", "GGS_AUTO_LOGIN":"true", )"
    R"("VERSION":"8", "PROMPT_FOR_UPDATE":"true", "ACCEPTED_PRIVACY_POLICY":"false", "OFFLINE_VIDEO":"false"})";

// The new-file text, with the resolution the stored text names if it has the form WxH.
std::string newSettingsLike(const std::string& stored) {
    std::string expected = kNewSettings;
    const std::string key = R"("RESOLUTION":")";
    std::string resolution = "(none)";
    // The value is sought only at the very start of the text, so a stored file whose first entry
    // is another one keeps "(none)" and the caller's comparison fails.
    if (stored.rfind("{" + key, 0) == 0) {
        const auto end = stored.find('"', key.size() + 1);
        // The key is 14 characters and the brace one more, so the value starts at index 15. For
        // 1920x1080 the closing quote is at 24, and 24 - 14 - 1 gives the 9 characters to take.
        resolution = stored.substr(key.size() + 1, end - key.size() - 1);
        const auto x = resolution.find('x');
        // Refuses a missing, leading or trailing x, then any character but digits and x. The bad
        // value goes into the expected text in brackets, so the failed comparison shows it.
        if (x == std::string::npos || x == 0 || x + 1 == resolution.size() ||
            resolution.find_first_not_of("0123456789x") != std::string::npos)
            resolution = "(not WxH: " + resolution + ")";
    }
    expected.replace(expected.find("%R"), 2, resolution);
    return expected;
}

// Each test has its own scratch folder, and the runs within one test share it: a second run()
// finds the files the first one left, as a restarted program would.
class DemoStorageRun : public ::testing::Test {
protected:
    // Must agree with the XDG_DATA_HOME that run() hands to the program.
    fs::path data() const { return scratch.path() / "xdg-data" / "magazine-demo"; }

    // Runs the real program without a display until its script quits, and returns standard output
    // followed by standard error, so tests can count messages whichever stream carries them. A
    // non-zero exit code is recorded as a failure, but the output is still returned.
    std::string run(const std::vector<std::string>& extra = {}) {
        const auto script = scratch.path() / "run.script";
        // A first visit plays the intro to its end and comes home; later ones stay home.
        spit(script, "wait 9\nexpect-scene Interface\nquit\n");
        // HOME points into the scratch folder too, which keeps the user's own home out of the run.
        const fs::path home = scratch.path() / "home";
        fs::create_directories(home);
        std::vector<std::string> args{"--headless", "--content",
                                      (platform::testing::Harness::sourceDir() / "content/demo").string(), "--script",
                                      script.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        auto r = platform::testing::runWithoutDisplay(MAGAZINE_BINARY, args,
                                                      {"HOME=" + home.string(),
                                                       "XDG_DATA_HOME=" + (scratch.path() / "xdg-data").string(),
                                                       "XDG_CONFIG_HOME=" + (scratch.path() / "xdg-config").string()});
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
        return r.out + r.err;
    }
    // Reads the store with the sqlite3 command line instead of the program's own code. A key that
    // is not there gives an empty string.
    std::string pref(const std::string& key) {
        auto r = runCommand({"sqlite3", (data() / "preferences.db").string(),
                             "SELECT value FROM prefs WHERE key = '" + key + "';"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // The command line ends the row with a line break that is not part of the value; with it,
        // the comparison with the file copy would fail.
        if (!r.out.empty() && r.out.back() == '\n') r.out.pop_back();
        return r.out;
    }
    // Moves on by one character after each match, so overlapping matches count: "aa" is found
    // twice in "aaa".
    static std::size_t count(const std::string& text, const std::string& part) {
        std::size_t n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }

    platform::testing::ScratchFolder scratch;
};

}  // namespace

TEST_F(DemoStorageRun, AFreshRunLeavesBothSaveFilesInBothLayers) {
    ASSERT_TRUE(platform::testing::commandAvailable("sqlite3"));
    const std::string output = run();
    ASSERT_TRUE(fs::exists(data() / "settings.sav.sav")) << output;
    ASSERT_TRUE(fs::exists(data() / "progress.sav.sav")) << output;
    const std::string settings = opensslDecrypt(slurp(data() / "settings.sav.sav"));
    // The expected text borrows only the resolution from the stored one; all other entries, their
    // order and the spacing must match exactly.
    EXPECT_EQ(settings, newSettingsLike(settings));
    EXPECT_EQ(opensslDecrypt(slurp(data() / "progress.sav.sav")),
              R"({"CURRENT_CHAPTER":"0", "ACTION_INDEX":"0"})");
    // Both layers hold the same encrypted text, byte for byte.
    EXPECT_EQ(pref("settings.sav"), slurp(data() / "settings.sav.sav"));
    EXPECT_EQ(pref("progress.sav"), slurp(data() / "progress.sav.sav"));
    EXPECT_EQ(count(output, "Failed to read SaveFile"), 0u) << output;
}

TEST_F(DemoStorageRun, WithADataDirEverythingGoesThere) {
    const fs::path dir = scratch.path() / "data-dir";
    run({"--data-dir", dir.string()});
    EXPECT_TRUE(fs::exists(dir / "settings.sav.sav"));
    EXPECT_TRUE(fs::exists(dir / "progress.sav.sav"));
    EXPECT_TRUE(fs::exists(dir / "preferences.db"));
    // run() still sets the XDG variables, so this shows that --data-dir wins over them.
    EXPECT_FALSE(fs::exists(data()));  // nothing in the XDG folders
}

TEST_F(DemoStorageRun, ADamagedFileCopyIsReadFromThePreferenceStore) {
    // An undamaged first run is needed to put a good copy in the preference store.
    run();
    spit(data() / "settings.sav.sav", "garbage that is no copy");
    const std::string output = run();
    // One failure in total and one for the settings file layer together mean that the store's copy
    // and both progress copies were read without trouble.
    EXPECT_EQ(count(output, "Failed to read SaveFile"), 1u) << output;
    EXPECT_EQ(count(output, "Failed to read SaveFile settings.sav using AndroidSaveFileIO."), 1u) << output;
    EXPECT_EQ(count(output, "using any available method"), 0u) << output;
    // Not made anew: no new file is written.
    EXPECT_EQ(count(output, "Flushing save file settings.sav"), 0u) << output;
}

TEST_F(DemoStorageRun, BothCopiesDamagedGiveAFreshFile) {
    ASSERT_TRUE(platform::testing::commandAvailable("sqlite3"));
    run();
    spit(data() / "settings.sav.sav", std::string(416, '\0'));
    // Four Base64 characters decode to three bytes, which is no whole cipher block, so this copy
    // gets past decoding and fails in decryption. Only the settings row changes; progress.sav
    // stays intact.
    auto r = runCommand({"sqlite3", (data() / "preferences.db").string(),
                         "UPDATE prefs SET value = 'AAAA' WHERE key = 'settings.sav';"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string output = run();
    // The layers are tried one by one, each failure with its own message, and the final message
    // comes once when none is left.
    EXPECT_EQ(count(output, "Failed to read SaveFile settings.sav using AndroidSaveFileIO."), 1u) << output;
    EXPECT_EQ(count(output, "Failed to read SaveFile settings.sav using FallbackSaveFileIO."), 1u) << output;
    EXPECT_EQ(count(output,
                    "Failed to read SaveFile settings.sav using any available method. Will create new file!"),
              1u)
        << output;
    const std::string settings = opensslDecrypt(slurp(data() / "settings.sav.sav"));
    EXPECT_EQ(settings, newSettingsLike(settings));
    // The fresh file replaced both damaged copies, so the layers agree again.
    EXPECT_EQ(pref("settings.sav"), slurp(data() / "settings.sav.sav"));
}
