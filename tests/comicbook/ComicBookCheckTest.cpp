// `magazine --check` on a comic book with a fault of every kind: each is reported with its file,
// its slide's object and the action's place, as the run would log it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BookFixture.h"
#include "comicbook/ComicBookChecks.h"
#include "platform/scene/ContentChecker.h"
#include "support/ScratchFolder.h"

using J = nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

// A product with the demo's settings and pictures, and the given scenes.
struct Product {
    // Each Product owns its own folder, so two of them in one test do not see each other's scenes.
    platform::testing::ScratchFolder folder;
    explicit Product(const std::map<std::string, J>& scenes) {
        const fs::path demo = platform::testing::Harness::sourceDir() / "content/demo";
        fs::copy_file(demo / "product.json", folder.path() / "product.json");
        fs::create_directories(folder.path() / "resources");
        // The question's options name pictures from this folder, so they must exist for the check
        // to report only the planted faults.
        fs::copy(demo / "resources/interface", folder.path() / "resources/interface", fs::copy_options::recursive);
        fs::create_directories(folder.path() / "scenes");
        // The key becomes the file name: "Book" is written to scenes/Book.json. The temporary
        // stream closes at the end of the statement, so the file is complete before a check reads
        // it.
        for (auto& [name, json] : scenes) std::ofstream(folder.path() / "scenes" / (name + ".json")) << json.dump(1);
    }
};

// Runs the content checker with the comic book checks added and returns the issues of one file as
// text, in report order. Issues of other files are dropped, so they cannot disturb the comparison.
std::vector<std::string> check(const fs::path& dir, const std::string& file) {
    platform::ContentChecker checker(platform::Product::load(dir));
    addComicBookChecks(checker);
    std::vector<std::string> lines;
    const platform::ContentReport report = checker.run();
    for (auto& issue : report.issues())
        if (issue.file == file)
            lines.push_back(std::string(issue.level == platform::ContentIssue::Level::Error ? "error: " : "warning: ") +
                            issue.text());
    return lines;
}

}  // namespace

TEST(ComicBookCheck, ReportsEveryFaultOfABookWithItsPlace) {
    comic_test::Book b;  // the engine knows the scripted action
    // Slide 1 holds three faults: A answers its sanity check with a complaint, C falls back to
    // skip group 0 after B's 1, and C claims Index 7 at place 2. Slide 2 starts with one good
    // action. The book itself names a scene that the product lacks and has debug mode on.
    J json = comic_test::book({{{"A", 0, true, 1, J{{"answer", "the target is missing"}}},
                                {"B", 1, true, 1},
                                {"C", 0, true, 1, J{{"Index", 7}}}},
                               {{"Fine", 0, true, 1}}},
                              J{{"nextScene", "Nowhere"}, {"activateDebugMode", true}});
    // A reference, so the objects added below become part of json, which is copied only when the
    // Product is built.
    auto& objects = json["objects"];
    // Slide 2 also asks a question whose correct picture is not among its options.
    objects.push_back({{"id", "area"}, {"name", "Area"}, {"components", {{{"type", "BoxCollider2D"}}}}});
    objects.push_back({{"id", "shown"}, {"name", "Shown"}, {"parent", "area"}, {"components", {{{"type", "SpriteRenderer"}}}}});
    // Two options allow the indexes 0 and 1, so 0 is fine and 4 is refused. No skip group is
    // given, and the expected warning shows the question in group 0, which it shares with Fine.
    objects.push_back({{"id", "ask"}, {"name", "Ask"}, {"components", {{{"type", "QuestionAction"}, {"ActionTag", "the sun"},
                        {"optionDisplays", {"#shown"}}, {"ClickArea", {"#area"}}, {"options", {"interface/sun", "interface/star"}},
                        {"correctSpriteIndexes", {0, 4}}}}}});
    // A slide without an actions field, for the rule that a slide holds at least one.
    objects.push_back({{"id", "empty"}, {"name", "Empty"}, {"components", {{{"type", "ComicBookSlide"}}}}});
    // Links the new objects into the book: the question becomes place 1 of slide 2, and the empty
    // slide follows as the last one. Only lists inside the objects grow here, so the array being
    // walked keeps its size.
    for (auto& o : objects)
        if (o.value("id", "") == "slide2") o["components"][0]["actions"].push_back("#ask");
        else if (o.value("id", "") == "book") o["components"][0]["allSlides"].push_back("#empty");
    // A slide no book plays.
    objects.push_back({{"id", "lost"}, {"name", "Lost"}, {"components", {{{"type", "ComicBookSlide"}, {"actions", {"#Fine"}}}}}});

    Product product({{"Book", json}});
    // The order is part of the expectation: first the book's own fields, then its slides in
    // playing order, and last the slide that no book lists. Within slide 1, the two findings on C
    // share a place but differ in level, since a wrong Index does not stop the slide from using
    // the place.
    const std::vector<std::string> expected = {
        "error: scenes/Book.json: object 'book': field 'components[0].ComicBookScene.activateDebugMode': Should not use "
        "debug mode outside of editor!",
        "error: scenes/Book.json: object 'book': field 'components[0].ComicBookScene.nextScene': no scene \"Nowhere\" in "
        "the product",
        "error: scenes/Book.json: object 'slide1': field 'components[0].ComicBookSlide.actions[0]': A Failed sanity check "
        "because: the target is missing (tag 'A tag')",
        "error: scenes/Book.json: object 'slide1': field 'components[0].ComicBookSlide.actions[2]': Failed sanity check. "
        "Skip Group must be incremental, C has SkipGroupd 0 while action before it had 1 (tag 'C tag')",
        "warning: scenes/Book.json: object 'slide1': field 'components[0].ComicBookSlide.actions[2]': Index 7 is not the "
        "action's place 2; the slide uses its place",
        "error: scenes/Book.json: object 'slide2': field 'components[0].ComicBookSlide.actions[1]': Ask Failed sanity "
        "check because: Correct sprite index 4 is not an index of the options (0 to 1)! (tag 'the sun')",
        "warning: scenes/Book.json: object 'slide2': field 'components[0].ComicBookSlide.actions[1]': the question "
        "shares skip group 0 with other actions: a click that skips them stops at the question",
        "error: scenes/Book.json: object 'empty': field 'components[0].ComicBookSlide.actions': a slide holds at least one "
        "action",
        "warning: scenes/Book.json: object 'lost': field 'components[0].ComicBookSlide': not in any ComicBookScene's "
        "allSlides: it never plays",
        "error: scenes/Book.json: object 'lost': field 'components[0].ComicBookSlide.actions[0]': Fine is listed already "
        "(slide2 components[0].ComicBookSlide.actions[0]): an action plays once",
    };
    // Compares whole lists, so an extra, missing or reordered finding fails.
    EXPECT_EQ(check(product.folder.path(), "scenes/Book.json"), expected);
}

// Shows what the checks must accept: an action that is not waited for, neighbours in one skip
// group, and a gap from -1 to 2. The second slide starts at -1 after a slide that ended at 0, so
// the group order is judged within each slide.
TEST(ComicBookCheck, ASoundBookWithAJumperHasNothingToReport) {
    comic_test::Book b;
    J json = comic_test::book({{{"A", 0, false, 1}, {"B", 0, true, 1}}, {{"C", -1, true, 1}, {"D", 2, true, 1}}});
    // The builder adds the book object last, so back() is the book and the jumper becomes its
    // component 1.
    json["objects"].back()["components"].push_back({{"type", "ComicBookJumper"}});
    Product product({{"Book", json}});
    EXPECT_EQ(check(product.folder.path(), "scenes/Book.json"), std::vector<std::string>{});

    json["objects"].back()["components"].erase(1);  // no jumper and no next scene
    // The first Product has already written its files, so the changed book needs a new one.
    Product alone({{"Book", json}});
    // A book that leads nowhere is only a warning, and the sole finding.
    EXPECT_EQ(check(alone.folder.path(), "scenes/Book.json"),
              std::vector<std::string>{"warning: scenes/Book.json: object 'book': field "
                                       "'components[0].ComicBookScene.nextScene': empty, and the scene has no "
                                       "ComicBookJumper: the end of the book goes nowhere"});
}
