// magazine --check on a song screen and name sayers an author got wrong: each fault named with
// file, object and field.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/CommandRunner.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

// Writes a small product into a scratch folder, runs the program on it with --check and searches
// the output for each expected message. The messages are matched as substrings, so their order and
// further lines do not matter, but a change to their wording has to be repeated here.
TEST(SoundCheck, WhatCannotWorkIsReportedWithFileObjectAndField) {
    platform::testing::ScratchFolder scratch;
    const fs::path dir = scratch.path() / "product";
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "resources/Songs");
    fs::create_directories(dir / "resources/voices");
    const fs::path demo = fs::path(MAGAZINE_SOURCE_DIR) / "content/demo/resources";
    // Only chapter 1's song and one voice are copied. That makes the player's second song button
    // point at a missing cap2, while its first must not be reported.
    fs::copy_file(demo / "Songs/cap1.ogg", dir / "resources/Songs/cap1.ogg");
    fs::copy_file(demo / "voices/Luna.ogg", dir / "resources/voices/Luna.ogg");
    // The unnamed stream is destroyed at the end of the statement, so the file is written and
    // closed before the program reads it.
    std::ofstream(dir / "product.json") << R"({"name": "t", "firstScene": "Songs"})";
    // The player leaves fields out to draw the "missing" messages. The twin fills its controls but
    // uses one whole-number slider for both seeking and volume, and its null image counts as
    // missing. Of the two sayers named Luna the first has no voice, yet the second puts a Luna
    // clip on the layer, so neither is at fault. The last one has a matching voice but is outside
    // the canvas and has no RectTransform.
    std::ofstream(dir / "scenes/Songs.json") << R"({ "objects": [
      { "id": "camera", "name": "Camera", "components": [ { "type": "Camera" } ] },
      { "id": "canvas", "name": "Canvas", "components": [ { "type": "Canvas" } ] },
      { "id": "b1", "name": "B1", "parent": "#canvas", "components": [ { "type": "RectTransform" }, { "type": "Button" } ] },
      { "id": "b2", "name": "B2", "parent": "#canvas", "components": [ { "type": "RectTransform" }, { "type": "Button" } ] },
      { "id": "steps", "name": "Steps", "parent": "#canvas", "components": [ { "type": "RectTransform" }, { "type": "Slider", "wholeNumbers": true } ] },
      { "id": "player", "name": "Player", "components": [ { "type": "AudioPlayer", "playButton": "#b1/Button",
          "volume": "#steps/Slider", "songButtons": ["#b1/Button", "#b2/Button"] } ] },
      { "id": "twin", "name": "Twin", "components": [ { "type": "AudioPlayer", "backBtn": "#b1", "image": null,
          "playButton": "#b1/Button", "pauseButton": "#b2/Button", "stopButton": "#b2/Button",
          "seekBar": "#steps/Slider", "volume": "#steps/Slider" } ] },
      { "id": "sun", "name": "Soarele", "parent": "#canvas", "components": [ { "type": "RectTransform" }, { "type": "NameSayer", "voice": "voices/Luna" } ] },
      { "id": "moon", "name": "Luna", "parent": "#canvas", "components": [ { "type": "RectTransform" }, { "type": "NameSayer" } ] },
      { "id": "moon2", "name": "Luna", "parent": "#canvas", "components": [ { "type": "RectTransform" }, { "type": "NameSayer", "voice": "voices/Luna" } ] },
      { "id": "nobody", "name": "Nimeni", "parent": "#canvas", "components": [ { "type": "RectTransform" }, { "type": "NameSayer" } ] },
      { "id": "world", "name": "Luna", "components": [ { "type": "NameSayer", "voice": "voices/Luna" } ] }
    ] })";
    auto r = platform::testing::runWithoutDisplay(MAGAZINE_BINARY, {"--check", "--content", dir.string()}, {});
    // Warnings and errors are mixed in this scene, and the program must end with 1.
    EXPECT_EQ(r.exitCode, 1);
    // Both streams are joined, so it does not matter which one a message is written to.
    const std::string out = r.out + r.err;
    // Messages name an object by its id, here "player", and not by its name "Player". The number
    // is the component's place in the object's list: the audio players stand first at 0, while the
    // name sayers behind a RectTransform are at 1.
    const std::string p = "object 'player': field 'components[0].AudioPlayer.";
    const std::string t = "object 'twin': field 'components[0].AudioPlayer.";
    // An entry may be just the start of a message, as the twin's "image': missing" is; whatever
    // follows it is then left unchecked.
    for (const std::string& line : std::vector<std::string>{
             "scenes/Songs.json: error: " + p + "seekBar': missing: the song could not be followed or moved",
             "scenes/Songs.json: error: " + p + "pauseButton': missing: the song could not be paused",
             "scenes/Songs.json: error: " + p + "backBtn': missing: the screen could never be left",
             "scenes/Songs.json: warning: " + p + "stopButton': missing: the song could not be stopped",
             "scenes/Songs.json: warning: " + p + "image': missing: no picture shows which song plays",
             "scenes/Songs.json: error: " + p + "songButtons[1]': no song \"Songs/cap2\" for chapter 2 (looked for resources/Songs/cap2.wav or .ogg)",
             "scenes/Songs.json: error: " + p + "volume': the slider takes whole numbers (steps: wholeNumbers): the song could only be silent or full",
             "scenes/Songs.json: error: " + t + "volume': the same slider as the seek bar",
             "scenes/Songs.json: error: " + t + "seekBar': the slider takes whole numbers (steps: wholeNumbers): the song would move by whole seconds only",
             "scenes/Songs.json: warning: " + t + "image': missing",
             "scenes/Songs.json: error: object 'sun': field 'components[1].NameSayer.voice': the voice is named \"Luna\" and "
             "the object \"Soarele\": a name sayer says the VOICE clip named like its object, so this one says nothing",
             "scenes/Songs.json: warning: object 'nobody': field 'components[1].NameSayer.voice': missing: no clip named "
             "\"Nimeni\" is put on the VOICE layer, so nothing is said",
             "scenes/Songs.json: warning: object 'world': field 'components[0].NameSayer': not an interface element: the "
             "pointer never enters it, so nothing is said"})
        EXPECT_NE(out.find(line), std::string::npos) << "missing: " << line << "\n" << out;
    // Chapter 1's song is there; the sayer without a voice of its own is voiced by its twin.
    for (const char* absent : {"Songs/cap1", "object 'moon':", "songButtons[0]", "object 'twin': field 'components[0].AudioPlayer.songButtons"})
        EXPECT_EQ(out.find(absent), std::string::npos) << absent << "\n" << out;
}
