// magazine --check on interface components an author got wrong: each fault named with file,
// object and field.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "support/CommandRunner.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// A product in `base`/product whose first scene "Home" is `home`.
fs::path writeProduct(const fs::path& base, const std::string& home,
                      const std::string& product = R"({"name": "t", "firstScene": "Home"})") {
    // Creating the scenes folder creates the product folder above it too, and does no harm if they
    // already exist.
    const fs::path dir = base / "product";
    fs::create_directories(dir / "scenes");
    // Each stream is a temporary, closed at the end of its statement, so both files are completely
    // written before the program is run on them.
    std::ofstream(dir / "product.json") << product;
    std::ofstream(dir / "scenes/Home.json") << home;
    return dir;
}

// `magazine --check` over the product: its exit code and everything it printed.
std::pair<int, std::string> check(const fs::path& dir) {
    auto r = platform::testing::runWithoutDisplay(MAGAZINE_BINARY, {"--check", "--content", dir.string()}, {});
    // Both streams are joined so that a message is found whichever one it went to; the order
    // between the two is lost, so tests should search for lines and not compare positions across
    // streams.
    return {r.exitCode, r.out + r.err};
}

}  // namespace

// Plants one or more faults in each object but 'ok' and expects each of the listed ones in a
// single run, so the check must carry on after its first error.
TEST(InterfaceCheck, WhatCannotWorkIsReportedWithFileObjectAndField) {
    platform::testing::ScratchFolder scratch;
    // The object 'ok' is a sound button that the others can refer to, which keeps their faults to
    // the planted ones. For instance, the settings canvas names it once where two quality buttons
    // are needed, the slider runs from 1 to 1, and the label's smallest size of 50 lies above its
    // largest of 20.
    const fs::path dir = writeProduct(scratch.path(), R"({ "objects": [
      { "id": "canvas", "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [1920, -1] } ] },
      { "id": "slider", "name": "S", "parent": "#canvas", "components": [ { "type": "Slider", "minValue": 1, "maxValue": 1 } ] },
      { "id": "label", "name": "L", "parent": "#canvas", "components": [ { "type": "Text", "bestFit": true, "minSize": 50, "maxSize": 20 } ] },
      { "id": "settings", "name": "Settings", "components": [ { "type": "SettingsCanvas", "qualityButtons": ["#ok/Button"], "closeButton": "#ok/Button" } ] },
      { "id": "ok", "name": "Ok", "components": [ { "type": "Button" } ] },
      { "id": "box", "name": "Box", "components": [ { "type": "MessageBox", "okButton": "#ok/Button" } ] },
      { "id": "main", "name": "Main", "components": [ { "type": "MainInterface", "settingsCanvas": "#settings/SettingsCanvas" } ] },
      { "id": "site", "name": "Site", "components": [ { "type": "SiteButton", "url": "file:///etc/passwd" } ] }
    ] })", R"({"name": "t", "firstScene": "Home", "siteUrl": "ftp://127.0.0.1"})");
    const auto [code, out] = check(dir);
    // Errors give exit code 1. The one warning expected below comes along with errors, so this
    // says nothing about the code for warnings alone.
    EXPECT_EQ(code, 1);
    // Lines are searched as substrings of the whole output: their order is free and further
    // messages do not fail the test. A change to the wording of a message does, and must be made
    // here as well.
    for (const char* line : {
             "scenes/Home.json: error: object 'canvas': field 'components[0].Canvas.referenceResolution': both sides are above 0",
             "scenes/Home.json: error: object 'slider': field 'components[0].Slider.maxValue': the slider's range is empty",
             "scenes/Home.json: error: object 'label': field 'components[0].Text.minSize': minSize is above maxSize",
             "scenes/Home.json: error: object 'settings': field 'components[0].SettingsCanvas.qualityButtons': two buttons "
             "(lower, raise the quality level), found 1",
             "scenes/Home.json: error: object 'settings': field 'components[0].SettingsCanvas.applyButton': missing",
             "scenes/Home.json: error: object 'box': field 'components[0].MessageBox.yesButton': missing",
             "scenes/Home.json: error: object 'main': field 'components[0].MainInterface.autoPlayButton': missing",
             "scenes/Home.json: warning: object 'main': field 'components[0].MainInterface.settingsButton': missing: the "
             "settings canvas named here cannot be opened",
             "scenes/Home.json: error: object 'site': field 'components[0].SiteButton.url': not a web address",
             "product.json: error: member 'siteUrl': not a web address"})
        EXPECT_NE(out.find(line), std::string::npos) << "missing: " << line << "\n" << out;
}

TEST(InterfaceCheck, ChapterScreensThatCannotWorkAreReported) {
    platform::testing::ScratchFolder scratch;
    // Each faulty component is only partly filled in: the chapter screen has its play button but
    // an empty chapter list, the indicator has one mark of two, and the difficulty screen has one
    // of its buttons.
    const fs::path dir = writeProduct(scratch.path(), R"({ "objects": [
      { "id": "ok", "name": "Ok", "components": [ { "type": "Button" } ] },
      { "id": "chapter", "name": "Chapter", "components": [ { "type": "CapitolInterface", "playButton": "#ok", "capitols": [] } ] },
      { "id": "mark", "name": "Mark", "components": [ { "type": "InterfaceIndicator", "indicators": ["#ok"] } ] },
      { "id": "level", "name": "Level", "components": [ { "type": "DificultySelector", "medieButton": "#ok" } ] }
    ] })");
    const auto [code, out] = check(dir);
    EXPECT_EQ(code, 1);
    // These lines leave out the file and the severity, so they hold only the object, the field and
    // the reason to their wording.
    for (const char* line : {
             "object 'chapter': field 'components[0].CapitolInterface.capitols': no chapter roots",
             "object 'chapter': field 'components[0].CapitolInterface.backButton': missing",
             "object 'chapter': field 'components[0].CapitolInterface.indicator': missing",
             "object 'mark': field 'components[0].InterfaceIndicator.indicators': two marks (lesson, game), found 1",
             "object 'level': field 'components[0].DificultySelector.mareButton': missing"})
        EXPECT_NE(out.find(line), std::string::npos) << "missing: " << line << "\n" << out;
    // The play button is the field that was filled in correctly, so it must not turn up among the
    // faults of the same component.
    EXPECT_EQ(out.find("CapitolInterface.playButton"), std::string::npos) << out;
}

// The home screen's canvases come with the program: a product without them checks clean of
// them, and its own broken replacement is reported in its own file, once.
TEST(InterfaceCheck, TheStandardCanvasesNeedNothingAndABrokenReplacementIsReportedWhereItLies) {
    // Checks the same folder twice, first without templates and then with two broken ones added;
    // the scene stays unchanged, so the new messages can only come from the replacements.
    platform::testing::ScratchFolder scratch;
    // Unlike the main object of the first test, this one names no settings canvas, and that must
    // not be reported as missing.
    const fs::path dir = writeProduct(scratch.path(), R"({ "objects": [
      { "id": "play", "name": "Play", "components": [ { "type": "BoxCollider2D" } ] },
      { "id": "main", "name": "Main", "components": [ { "type": "MainInterface", "autoPlayButton": "#play" } ] }
    ] })");
    // Only the text is kept; the exit code is not looked at in this run.
    const std::string cleanOut = check(dir).second;
    // (The product is otherwise bare: its other faults are not these tests' business.)
    for (const char* absent : {"MainInterface", "SettingsCanvas", "CuprinsCanvas", "MessageBox"})
        EXPECT_EQ(cleanOut.find(absent), std::string::npos) << absent << "\n" << cleanOut;

    fs::create_directories(dir / "templates");
    // All the canvas's button fields are filled, with the same button, so that the planted fault
    // stands alone: a font size given as the string "big".
    std::ofstream(dir / "templates/SettingsCanvas.json") << R"({ "objects": [
      { "id": "canvas", "name": "SettingsCanvas", "components": [ { "type": "Canvas" },
        { "type": "SettingsCanvas", "closeButton": "#close/Button", "applyButton": "#close/Button",
          "qualityButtons": ["#close/Button", "#close/Button"] } ] },
      { "id": "close", "name": "Close", "parent": "#canvas", "components": [ { "type": "RectTransform" },
        { "type": "Text", "fontSize": "big" }, { "type": "Button" } ] }
    ] })";
    // This replacement has the right types but names no buttons, so it tests for a missing field
    // where the other tests for a wrong type.
    std::ofstream(dir / "templates/MessageBox.json") << R"({ "objects": [
      { "id": "box", "name": "MessageBox", "components": [ { "type": "Canvas" }, { "type": "MessageBox" } ] }
    ] })";
    const auto [code, out] = check(dir);
    EXPECT_EQ(code, 1);
    // The index counts from 0 within the object: RectTransform is components[0], so the Text is
    // components[1].
    const std::string typeFault =
        "templates/SettingsCanvas.json: error: object 'close': field 'components[1].Text.fontSize': expected a whole number";
    EXPECT_NE(out.find(typeFault), std::string::npos) << out;
    // First and last position are equal only if the message occurs once. They would also be equal
    // if it were absent, which the check before this one rules out.
    EXPECT_EQ(out.find(typeFault), out.rfind(typeFault)) << out;
    EXPECT_NE(out.find("templates/MessageBox.json: error: object 'box': field 'components[1].MessageBox.yesButton': missing"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("MainInterface"), std::string::npos) << out;  // nothing told twice through the home screen
}
