// magazine --check on arcade components an author got wrong: each fault named with file, object
// and field.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/CommandRunner.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

TEST(ToolkitCheck, CharactersWithoutABodyAndBoundsThatHoldNothingAreReported) {
    platform::testing::ScratchFolder scratch;
    const fs::path dir = scratch.path() / "product";
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "product.json") << R"({"name": "t", "firstScene": "Arcade"})";
    std::ofstream(dir / "scenes/Arcade.json") << R"({ "objects": [
      { "id": "bird", "name": "Bird", "components": [ { "type": "FlappyChar" } ] },
      { "id": "rocket", "name": "Rocket", "components": [ { "type": "RocketChar", "minX": 2, "maxX": -2 } ] },
      { "id": "fine", "name": "Fine", "components": [ { "type": "Rigidbody2D" }, { "type": "RocketChar", "maxX": 3 } ] },
      { "id": "lift", "name": "Lift", "components": [ { "type": "ArrowKeyMover", "canMoveUp": true, "minY": 1, "maxY": 0 } ] },
      { "id": "flat", "name": "Flat", "components": [ { "type": "ArrowKeyMover", "minX": 1, "maxX": 0 } ] },
      { "id": "eye", "name": "Eye", "components": [ { "type": "LookAtMouse", "clamp": true, "minAngle": 90, "maxAngle": 0 } ] },
      { "id": "reset", "name": "Reset", "components": [ { "type": "ObjectResetter", "ResetColor": true } ] },
      { "id": "hud", "name": "Hud", "components": [ { "type": "LifeHUD" } ] },
      { "id": "game", "name": "Game", "components": [ { "type": "StarCatcherGame" } ] }
    ] })";
    auto r = platform::testing::runWithoutDisplay(MAGAZINE_BINARY, {"--check", "--content", dir.string()}, {});
    EXPECT_EQ(r.exitCode, 1);
    const std::string out = r.out + r.err;
    for (const char* line : {
             "scenes/Arcade.json: error: object 'bird': field 'components[0].FlappyChar': no Rigidbody2D on its object: the "
             "character cannot fly",
             "scenes/Arcade.json: error: object 'rocket': field 'components[0].RocketChar': no Rigidbody2D on its object",
             "scenes/Arcade.json: error: object 'rocket': field 'components[0].RocketChar.maxX': maxX is below minX",
             "scenes/Arcade.json: error: object 'lift': field 'components[0].ArrowKeyMover.maxY': maxY is below minY",
             "scenes/Arcade.json: error: object 'eye': field 'components[0].LookAtMouse.maxAngle': maxAngle is below minAngle",
             "scenes/Arcade.json: error: object 'reset': field 'components[0].ObjectResetter': no SpriteRenderer on its "
             "object: ResetColor has no colour to put back",
             "scenes/Arcade.json: warning: object 'hud': field 'components[0].LifeHUD.hearts': no hearts",
             "scenes/Arcade.json: error: object 'game': field 'components[0].StarCatcherGame.rocket': missing"})
        EXPECT_NE(out.find(line), std::string::npos) << "missing: " << line << "\n" << out;
    // Bounds of a direction it may not move in, and a rocket with its body, are fine.
    EXPECT_EQ(out.find("object 'flat'"), std::string::npos) << out;
    EXPECT_EQ(out.find("object 'fine'"), std::string::npos) << out;
}
