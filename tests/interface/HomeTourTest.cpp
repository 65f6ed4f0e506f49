// The demo's home-screen tour as a whole run of the program: what it leaves behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "SaveFiles.h"
#include "persistence/Crypto.h"
#include "support/CommandRunner.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using interface_test::slurp;

// Runs the built program with the tour script on a scratch data folder, then reads the settings
// file it left there, so the volume is checked as stored on disk and not as held in memory.
TEST(HomeTour, TheVoiceVolumeDraggedToZeroIsInTheSettingsFileAfterEscapeQuits) {
    platform::testing::ScratchFolder scratch;
    const fs::path demo = platform::testing::Harness::sourceDir() / "content/demo";
    auto r = platform::testing::runWithoutDisplay(
        MAGAZINE_BINARY,
        {"--headless", "--content", demo.string(), "--data-dir", (scratch.path() / "data").string(), "--script",
         (demo / "scripts/home.script").string(), "--screenshots", (scratch.path() / "shots").string()},
        {});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    // The numbered shots show that the script got through each stage, which a zero exit code alone
    // would not tell.
    for (const char* shot : {"01-home", "02-settings-open", "03-voice-at-zero", "04-settings-closed", "05-contents-open"})
        EXPECT_TRUE(fs::exists(scratch.path() / "shots" / (std::string(shot) + ".png"))) << shot;
    const auto product = nlohmann::json::parse(slurp(demo / "product.json"));
    const std::string stored = slurp(scratch.path() / "data/settings.sav.sav");
    ASSERT_FALSE(stored.empty());
    // The file is stored encrypted, so it is opened with the key from the demo's own product file.
    const auto settings =
        nlohmann::json::parse(VetraUtils::Data::Crypto(product["saveFileKey"].get<std::string>()).Decrypt(stored));
    // Volumes are stored as strings: a JSON number 0 would not equal "0".
    EXPECT_EQ(settings["VOICE_VOLUME"], "0");
    EXPECT_EQ(settings["SFX_VOLUME"], "0.7");  // untouched
}
