// magazine --check on two-choice and listen-and-find games an author got wrong: each fault that
// would stall or break a game is reported once, with file, object and field.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PictureGameProduct.h"
#include "support/CommandRunner.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// Overlapping matches count too, because the search resumes one character after the last hit: "aa"
// is found twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// An object with an ObjectSequence of the given children's sprites ("a" or "b"), as `id`.
std::string slot(const std::string& id, const std::vector<std::string>& sprites) {
    // The result is a run of array elements, not one object: the slot first, then its sprite
    // children, each led by a comma, so a caller can splice it straight into an objects list. With
    // id "look" and the one sprite "a" it yields look, listing "#lookv0", and then lookv0, whose
    // parent is "#look" and whose sprite is "p/a".
    std::string out, children;
    for (std::size_t k = 0; k < sprites.size(); ++k) {
        const std::string child = id + "v" + std::to_string(k);
        // The first child gets no separator, since a leading comma would make the children list
        // invalid JSON.
        children += std::string(k ? ", " : "") + "\"#" + child + "\"";
        out += R"(, {"id": ")" + child + R"(", "name": "V", "parent": "#)" + id +
               R"(", "components": [{"type": "SpriteRenderer", "sprite": "p/)" + sprites[k] + R"("}]})";
    }
    return R"({"id": ")" + id + R"(", "name": "S", "components": [{"type": "ObjectSequence", "children": [)" +
           children + R"(]}, {"type": "BoxCollider2D", "size": [2, 2]}]})" + out;
}

}  // namespace

// Both scenes hold several faults and are checked in a single run, so the test also shows that one
// finding does not keep the others from being reported.
TEST(TwoFindCheck, WhatWouldStallOrBreakAGameIsReportedOnceWithFileObjectAndField) {
    platform::testing::ScratchFolder scratch;
    const fs::path dir = scratch.path() / "product";
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "resources/p");
    fs::create_directories(dir / "resources/s");
    std::ofstream(dir / "product.json") << R"({"name": "t", "firstScene": "GameOutro"})";
    std::ofstream(dir / "scenes/GameOutro.json")
        << R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]}, {"name": "O", "components": [{"type": "GameOutro"}]}]})";
    // Both sprites are copies of one picture, so "a" and "b" differ in path alone. The variant
    // mismatch expected below therefore has to be found by path, not by pixels.
    const fs::path picture = fs::path(MAGAZINE_SOURCE_DIR) / "content/demo/resources/games/twofind/minge.png";
    fs::copy_file(picture, dir / "resources/p/a.png");
    fs::copy_file(picture, dir / "resources/p/b.png");
    // Gives the clips named in both scenes a file, "s/q" being resources/s/q.wav, so that a
    // missing sound is not among the planted faults.
    for (const char* s : {"q", "n0", "n1", "n2"}) picturegames::writeSilence(dir / "resources/s" / (std::string(s) + ".wav"), 0.2);
    // Ends in a comma so that a slot can follow it directly in the objects list.
    const std::string camera = R"({"name": "Camera", "components": [{"type": "Camera"}]}, )";

    // Two-choice: an odd number of variants; a good variant without its name.
    std::ofstream(dir / "scenes/cap5game2.json") << "{\"objects\": [" + camera +
        slot("odd0", {"a", "a", "a", "b", "b"}) + ", " + slot("odd1", {"a", "a", "a", "b", "b"}) + ", " +
        slot("two0", {"a", "a", "b", "b"}) + ", " + slot("two1", {"a", "a", "b", "b"}) + R"(,
        {"id": "odd", "name": "Odd", "components": [{"type": "CarnivalInteractivityGame", "Clips": ["s/n0", "s/n1"],
          "qClip": "s/q", "starsFX": null, "Answers": ["#odd0", "#odd1"]}]},
        {"id": "unnamed", "name": "Unnamed", "components": [{"type": "AirplaneInteractivityGame", "Clips": ["s/n0"],
          "qClip": "s/q", "Answers": ["#two0", "#two1"]}]}]})";
    // Listen-and-find: toAsk above the slots, a button of one look, slots whose variants differ;
    // and the scene it ends to is missing.
    std::ofstream(dir / "scenes/cap2game2.json") << "{\"objects\": [" + camera +
        slot("l0", {"a", "b"}) + ", " + slot("l1", {"a", "b"}) + ", " + slot("m0", {"a", "b"}) + ", " +
        slot("m1", {"b", "a"}) + ", " + slot("look", {"a"}) + ", " + slot("looks", {"a", "b"}) + R"(,
        {"id": "many", "name": "Many", "components": [{"type": "InteractivitateCap2Game2", "answers": ["#l0", "#l1"],
          "answersFX": ["s/q", "s/n0", "s/n1"], "toAsk": 3, "listenButton": "#look"}]},
        {"id": "mixed", "name": "Mixed", "components": [{"type": "InteractivitateCap5Game1", "answers": ["#m0", "#m1"],
          "answersFX": ["s/q", "s/n0", "s/n1"], "toAsk": 2, "listenButton": "#looks"}]}]})";

    auto r = platform::testing::runWithoutDisplay(MAGAZINE_BINARY, {"--check", "--content", dir.string()}, {});
    EXPECT_EQ(r.exitCode, 1);
    // Joined because the test fixes the text of the messages, not the stream they arrive on.
    const std::string out = r.out + r.err;
    // The numbers follow from the scenes above. The slots of "odd" have five variants, which
    // cannot be halved; those of "unnamed" have four, so the first two are the good ones and the
    // single clip leaves variant 1 without a name. The star message is expected for "unnamed",
    // which omits starsFX, while "odd" sets it to null. In "mixed" the slots list a, b and b, a,
    // so they already disagree at variant 0.
    for (const char* line : {
             "scenes/cap5game2.json: error: object 'odd': field 'components[0].CarnivalInteractivityGame.Answers[0]': 5 "
             "picture variants, an odd number",
             "scenes/cap5game2.json: error: object 'unnamed': field 'components[0].AirplaneInteractivityGame.Clips': 1 name "
             "clips for the 2 good variants (0 to 1): variant 1 would be asked without its name",
             "scenes/cap5game2.json: error: object 'unnamed': field 'components[0].AirplaneInteractivityGame.starsFX': no "
             "star burst",
             "scenes/cap2game2.json: error: object 'many': field 'components[0].InteractivitateCap2Game2.toAsk': 3 rounds "
             "over 2 slots: each round asks for another slot, so at most 2",
             "scenes/cap2game2.json: error: object 'many': field 'components[0].InteractivitateCap2Game2.listenButton': 1 "
             "looks: the listen button needs look 0 (idle) and look 1",
             "scenes/cap2game2.json: error: object 'mixed': field 'components[0].InteractivitateCap5Game1.answers[1]': "
             "variant 0 shows \"p/b\", but that of answers[0] shows \"p/a\"",
             "scenes/cap2game2.json: error: object 'many': field 'components[0].InteractivitateCap2Game2': after its outro "
             "the game opens the chapter's next game, but there is no scene \"cap2game3\""})
        EXPECT_EQ(occurrences(out, line), 1u) << "expected once: " << line << "\n" << out;
    // What is right is not reported.
    EXPECT_EQ(occurrences(out, "object 'mixed': field 'components[0].InteractivitateCap5Game1.listenButton'"), 0u) << out;
    // Two rounds over two slots is exactly the upper limit, which "many" exceeds with three.
    EXPECT_EQ(occurrences(out, "object 'mixed': field 'components[0].InteractivitateCap5Game1.toAsk'"), 0u) << out;
    // The text stops at "after", so a next-game complaint would match whatever scene it named.
    EXPECT_EQ(occurrences(out, "object 'mixed': field 'components[0].InteractivitateCap5Game1': after"), 0u) << out;
}
