// magazine --check on game components an author got wrong: each fault named with file, object
// and field.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/CommandRunner.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

// Each object in the written scene carries one kind of mistake, and the real program is run on the
// folder with --check. The test then looks for the exact report of each mistake in what the
// program printed. A second run, after an outro scene is added to the same folder, covers the
// fault that depends on that scene being there.
TEST(GameCheck, ScenesAGameWouldOpenAndAnswersItCannotBeWonWithAreReported) {
    platform::testing::ScratchFolder scratch;
    const fs::path dir = scratch.path() / "product";
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "product.json") << R"({"name": "t", "firstScene": "cap1game1"})";
    // The object round has two children, but only r0 has a collider, so the checker counts one
    // answer in it. That makes index 1 in stars out of range, while few pairs two rounds with a
    // single right answer and fails on the counts instead.
    std::ofstream(dir / "scenes/cap1game1.json") << R"({ "objects": [
      { "id": "a", "name": "A", "components": [ { "type": "BoxCollider2D" } ] },
      { "id": "game", "name": "Game", "components": [
        { "type": "PictureChoiceGame", "NextLevel": "cap1game2", "answers": ["#a"], "correctAnswer": 1 } ] },
      { "id": "empty", "name": "Empty", "components": [ { "type": "PictureChoiceGame" } ] },
      { "id": "round", "name": "Round", "components": [] },
      { "id": "r0", "name": "R0", "parent": "#round", "components": [ { "type": "CircleCollider2D" } ] },
      { "id": "label", "name": "Label", "parent": "#round", "components": [] },
      { "id": "stars", "name": "Stars", "components": [
        { "type": "StarsPictureChoiceGame", "rounds": ["#round"], "correctAnswers": [1] } ] },
      { "id": "few", "name": "Few", "components": [
        { "type": "StarsPictureChoiceGame", "rounds": ["#round", "#round"], "correctAnswers": [0] } ] },
      { "id": "menu", "name": "cap1gam3", "components": [ { "type": "GameButton" } ] },
      { "id": "ok", "name": "cap1game1", "components": [ { "type": "GameButton" } ] }
    ] })";
    // This scene has to exist for the button named cap1gam3 to get cap1game3 as its suggestion.
    // For cap1game2, which is not written, the report suggests cap1game1.
    std::ofstream(dir / "scenes/cap1game3.json") << R"({"objects": []})";
    auto r = platform::testing::runWithoutDisplay(MAGAZINE_BINARY, {"--check", "--content", dir.string()}, {});
    EXPECT_EQ(r.exitCode, 1);
    // Both streams are joined, so the test does not depend on which of them a report goes to.
    const std::string out = r.out + r.err;
    // Each line is searched for on its own, so neither the order of the reports nor further
    // reports between them matter.
    for (const char* line : {
             "scenes/cap1game1.json: error: object 'game': field 'components[0].PictureChoiceGame.NextLevel': the outro "
             "would open no scene \"cap1game2\" (looked for scenes/cap1game2.json; did you mean \"cap1game1\"?)",
             "scenes/cap1game1.json: error: object 'game': field 'components[0].PictureChoiceGame.correctAnswer': 1 is not "
             "one of the 1 answers (0 to 0): the game cannot be won",
             "scenes/cap1game1.json: error: object 'empty': field 'components[0].PictureChoiceGame.answers': no pictures",
             "scenes/cap1game1.json: error: object 'stars': field 'components[0].StarsPictureChoiceGame.correctAnswers[0]': "
             "1 is not one of the 1 answers of round 1",
             "scenes/cap1game1.json: error: object 'few': field 'components[0].StarsPictureChoiceGame.correctAnswers': 1 "
             "right answers for 2 rounds",
             "scenes/cap1game1.json: error: object 'menu': field 'name': a GameButton opens the scene its object is named "
             "after: no scene \"cap1gam3\" (looked for scenes/cap1gam3.json; did you mean \"cap1game3\"?)",
             "scenes/cap1game1.json: error: object 'stars': field 'components[0].StarsPictureChoiceGame': the game ends "
             "with its star score, but there is no scene \"Outro\""})
        EXPECT_NE(out.find(line), std::string::npos) << "missing: " << line << "\n" << out;
    // A button named after an existing scene must stay out of the output, which shows that the
    // name check does not simply complain about every GameButton.
    EXPECT_EQ(out.find("object 'ok'"), std::string::npos) << out;
    // The outro comes with the program: a product without one of its own still has it.
    EXPECT_EQ(out.find("there is no scene \"GameOutro\""), std::string::npos) << out;

    // An outro scene without its component is never left.
    std::ofstream(dir / "scenes/GameOutro.json") << R"({"objects": []})";
    // The program reads the folder afresh, so this run sees the GameOutro.json just written. With
    // that file in the product, it is the product's own outro that is judged.
    r = platform::testing::runWithoutDisplay(MAGAZINE_BINARY, {"--check", "--content", dir.string()}, {});
    EXPECT_NE((r.out + r.err).find("scenes/GameOutro.json: error: no GameOutro component: a game's outro would never be left"),
              std::string::npos)
        << r.out + r.err;
}
