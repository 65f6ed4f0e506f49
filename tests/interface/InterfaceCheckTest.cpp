// magazine --check on interface components an author got wrong: each fault named with file,
// object and field.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/CommandRunner.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

TEST(InterfaceCheck, WhatCannotWorkIsReportedWithFileObjectAndField) {
    platform::testing::ScratchFolder scratch;
    const fs::path dir = scratch.path() / "product";
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "product.json") << R"({"name": "t", "firstScene": "Home", "siteUrl": "ftp://127.0.0.1"})";
    std::ofstream(dir / "scenes/Home.json") << R"({ "objects": [
      { "id": "canvas", "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [1920, -1] } ] },
      { "id": "slider", "name": "S", "parent": "#canvas", "components": [ { "type": "Slider", "minValue": 1, "maxValue": 1 } ] },
      { "id": "label", "name": "L", "parent": "#canvas", "components": [ { "type": "Text", "bestFit": true, "minSize": 50, "maxSize": 20 } ] },
      { "id": "settings", "name": "Settings", "components": [ { "type": "SettingsCanvas", "qualityButtons": ["#ok/Button"], "closeButton": "#ok/Button" } ] },
      { "id": "ok", "name": "Ok", "components": [ { "type": "Button" } ] },
      { "id": "box", "name": "Box", "components": [ { "type": "MessageBox", "okButton": "#ok/Button" } ] },
      { "id": "main", "name": "Main", "components": [ { "type": "MainInterface", "settingsCanvas": "#settings/SettingsCanvas" } ] },
      { "id": "site", "name": "Site", "components": [ { "type": "SiteButton", "url": "file:///etc/passwd" } ] }
    ] })";
    auto r = platform::testing::runWithoutDisplay(MAGAZINE_BINARY, {"--check", "--content", dir.string()}, {});
    EXPECT_EQ(r.exitCode, 1);
    const std::string out = r.out + r.err;
    for (const char* line : {
             "scenes/Home.json: error: object 'canvas': field 'components[0].Canvas.referenceResolution': both sides are above 0",
             "scenes/Home.json: error: object 'slider': field 'components[0].Slider.maxValue': the slider's range is empty",
             "scenes/Home.json: error: object 'label': field 'components[0].Text.minSize': minSize is above maxSize",
             "scenes/Home.json: error: object 'settings': field 'components[0].SettingsCanvas.qualityButtons': two buttons "
             "(lower, raise the quality level), found 1",
             "scenes/Home.json: error: object 'settings': field 'components[0].SettingsCanvas.applyButton': missing",
             "scenes/Home.json: error: object 'box': field 'components[0].MessageBox.yesButton': missing",
             "scenes/Home.json: error: object 'main': field 'components[0].MainInterface.autoPlayButton': missing",
             "scenes/Home.json: warning: object 'main': field 'components[0].MainInterface.settingsCanvas': the settings button "
             "and canvas go together",
             "scenes/Home.json: error: object 'site': field 'components[0].SiteButton.url': not a web address",
             "product.json: error: member 'siteUrl': not a web address"})
        EXPECT_NE(out.find(line), std::string::npos) << "missing: " << line << "\n" << out;
}

TEST(InterfaceCheck, ChapterScreensThatCannotWorkAreReported) {
    platform::testing::ScratchFolder scratch;
    const fs::path dir = scratch.path() / "product";
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "product.json") << R"({"name": "t", "firstScene": "Home"})";
    std::ofstream(dir / "scenes/Home.json") << R"({ "objects": [
      { "id": "ok", "name": "Ok", "components": [ { "type": "Button" } ] },
      { "id": "chapter", "name": "Chapter", "components": [ { "type": "CapitolInterface", "playButton": "#ok", "capitols": [] } ] },
      { "id": "mark", "name": "Mark", "components": [ { "type": "InterfaceIndicator", "indicators": ["#ok"] } ] },
      { "id": "level", "name": "Level", "components": [ { "type": "DificultySelector", "medieButton": "#ok" } ] }
    ] })";
    auto r = platform::testing::runWithoutDisplay(MAGAZINE_BINARY, {"--check", "--content", dir.string()}, {});
    EXPECT_EQ(r.exitCode, 1);
    const std::string out = r.out + r.err;
    for (const char* line : {
             "object 'chapter': field 'components[0].CapitolInterface.capitols': no chapter roots",
             "object 'chapter': field 'components[0].CapitolInterface.backButton': missing",
             "object 'chapter': field 'components[0].CapitolInterface.indicator': missing",
             "object 'mark': field 'components[0].InterfaceIndicator.indicators': two marks (lesson, game), found 1",
             "object 'level': field 'components[0].DificultySelector.mareButton': missing"})
        EXPECT_NE(out.find(line), std::string::npos) << "missing: " << line << "\n" << out;
    EXPECT_EQ(out.find("CapitolInterface.playButton"), std::string::npos) << out;
}
