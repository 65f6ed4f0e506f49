// The progress record and the score keeper.

#include <memory>

#include "PersistenceFixture.h"
#include "minigames/WonStars.h"
#include "persistence/ActionListSave.h"
#include "persistence/ScoreKeeper.h"

using namespace VetraUtils::Data;
using namespace persistence_test;

using Progress = PersistenceTest;
using Scores = PersistenceTest;

// The first getInstance() needs no earlier setup. It makes the record and writes it through to
// both the data folder and the preference store, so the checks below read stored copies and not
// only the object in memory.
TEST_F(Progress, FirstStartCreatesTheFileAndResetsItOnceMore) {
    auto& progress = ActionListSave::getInstance();
    EXPECT_EQ(progress.currentChapterIndex(), 0);
    EXPECT_EQ(progress.currentActionIndex(), 0);
    EXPECT_EQ(log.count("Flushing save file progress.sav"), 2u);  // created, then ResetData
    EXPECT_EQ(fileText("progress.sav"), R"({"CURRENT_CHAPTER":"0", "ACTION_INDEX":"0"})");
    EXPECT_EQ(prefText("progress.sav"), R"({"CURRENT_CHAPTER":"0", "ACTION_INDEX":"0"})");
    // The suffix appears twice because the save file's own name ends in .sav and its file copy
    // gets another .sav, as fileCopy() does.
    EXPECT_TRUE(fs::exists(data() / "progress.sav.sav"));
    EXPECT_EQ(&ActionListSave::getInstance(), &progress);
}

TEST_F(Progress, AppliedIndicesSurviveARestart) {
    auto& progress = ActionListSave::getInstance();
    progress.setCurrentChapterIndex(2);
    progress.setCurrentActionIndex(5);
    progress.applySettingsChange();
    restart();
    // Clearing here makes the flush count at the end cover this start alone. A record that already
    // exists must be loaded without being written again, unlike on the first start, where two
    // flushes are expected.
    log.clear();
    auto& again = ActionListSave::getInstance();
    EXPECT_EQ(again.currentChapterIndex(), 2);
    EXPECT_EQ(again.currentActionIndex(), 5);
    EXPECT_EQ(log.count("Flushing save file progress.sav"), 0u);
}

TEST_F(Progress, IndicesSetWithoutApplyingAreLostOnRestart) {
    auto& progress = ActionListSave::getInstance();
    progress.setCurrentChapterIndex(3);
    progress.setCurrentActionIndex(1);
    // The setter changes the value in memory at once, so 3 is read here. Nothing is stored until
    // applySettingsChange(), so the restart goes back to the zeroes written when the record was
    // made.
    EXPECT_EQ(progress.currentChapterIndex(), 3);
    restart();
    EXPECT_EQ(ActionListSave::getInstance().currentChapterIndex(), 0);
    EXPECT_EQ(ActionListSave::getInstance().currentActionIndex(), 0);
}

TEST_F(Progress, UnreadableIndicesReadAsZero) {
    // The copy itself is sound: it decrypts and parses. Only the values are bad, and each falls
    // back by itself. "two" is no number, and "1.5" is no whole number, so it gives 0 and is not
    // cut down to 1.
    spit(data() / "progress.sav.sav", encrypt(R"({"CURRENT_CHAPTER":"two", "ACTION_INDEX":"1.5"})"));
    auto& progress = ActionListSave::getInstance();
    EXPECT_EQ(progress.currentChapterIndex(), 0);
    EXPECT_EQ(progress.currentActionIndex(), 0);
}

TEST_F(Progress, ResetDataWritesZeroes) {
    auto& progress = ActionListSave::getInstance();
    // A chapter other than 0 is stored first, so the zeroes found afterwards must come from
    // ResetData(), which writes them without another applySettingsChange().
    progress.setCurrentChapterIndex(4);
    progress.applySettingsChange();
    progress.ResetData();
    EXPECT_EQ(fileText("progress.sav"), R"({"CURRENT_CHAPTER":"0", "ACTION_INDEX":"0"})");
}

TEST_F(Progress, ADamagedProgressFileStartsAgainAtZero) {
    auto& progress = ActionListSave::getInstance();
    progress.setCurrentChapterIndex(1);
    progress.applySettingsChange();
    restart();
    // Both copies have to be damaged. With only one of them bad, the other would still supply
    // chapter 1 and no new file would be made.
    spit(data() / "progress.sav.sav", "x");
    platform::storage::PreferenceStore::setString("progress.sav", "y");
    EXPECT_EQ(ActionListSave::getInstance().currentChapterIndex(), 0);
    EXPECT_TRUE(log.contains(
        "Failed to read SaveFile progress.sav using any available method. Will create new file!"));
}

// ---- scores ----------------------------------------------------------------------------------------------

TEST_F(Scores, GetInstanceBeforeCreationFails) {
    // Dropping any current keeper first keeps the result independent of what ran before.
    ScoreKeeper::CleanUp();
    try {
        ScoreKeeper::getInstance();
        // Reached only when getInstance() returned normally; without it the test would pass with
        // no error thrown at all.
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        // The text is compared letter for letter, so its spelling is part of what is checked.
        EXPECT_STREQ(e.what(), "ScoreKeeper not initalized!");
    }
}

TEST_F(Scores, CreatingAKeeperWritesTheProfile) {
    auto& keeper = ScoreKeeper::createInstance("ana", false, nullptr);
    EXPECT_EQ(&ScoreKeeper::getInstance(), &keeper);
    EXPECT_EQ(fileText("ana_points.sav"), R"({"profile":"ana"})");
    // A second createInstance() needs no CleanUp() in between. It makes the new keeper the current
    // one, and the reference to the first is not used after this.
    auto& other = ScoreKeeper::createInstance("ion", true, nullptr);
    EXPECT_EQ(&ScoreKeeper::getInstance(), &other);
    ScoreKeeper::CleanUp();
    EXPECT_THROW(ScoreKeeper::getInstance(), std::runtime_error);
}

TEST_F(Scores, HighScoreOnlyKeepsTheBest) {
    // The second argument turns on the rule that only a greater score replaces the stored one: 5
    // then 3 leaves 5, and 7.5 later replaces it.
    auto& keeper = ScoreKeeper::createInstance("ana", true, nullptr);
    keeper.setScore("cap1game1", 5);
    keeper.setScore("cap1game1", 3);
    EXPECT_EQ(keeper.getScore("cap1game1"), 5.0f);
    log.clear();
    keeper.setScore("cap1game1", 5.0f);  // not greater: nothing written
    EXPECT_EQ(log.count("Flushing save file"), 0u);
    keeper.setScore("cap1game1", 7.5f);
    EXPECT_EQ(keeper.getScore("cap1game1"), 7.5f);
    EXPECT_EQ(fileText("ana_points.sav"), R"({"profile":"ana", "cap1game1":"7.5"})");
}

TEST_F(Scores, WithoutHighScoreOnlyTheLastScoreStays) {
    auto& keeper = ScoreKeeper::createInstance("ana", false, nullptr);
    keeper.setScore("cap1game1", 5);
    keeper.setScore("cap1game1", 3);
    EXPECT_EQ(keeper.getScore("cap1game1"), 3.0f);
    // A game that was never scored reads as 0, so getScore() alone can't tell it from a game
    // scored 0.
    EXPECT_EQ(keeper.getScore("cap9game9"), 0.0f);
}

TEST_F(Scores, AChaptersScoresComeInGameOrder) {
    auto& keeper = ScoreKeeper::createInstance("ana", false, nullptr);
    keeper.setScore("cap2game3", 30);
    keeper.setScore("cap2game1", 10);
    keeper.setScore("cap3game2", 99);
    log.clear();
    // The place in the result is the game number minus one, whatever the order of saving: game 1
    // gives 10, game 2 has no score and gives 0, game 3 gives 30. The 99 belongs to chapter 3 and
    // stays out.
    EXPECT_EQ(keeper.getScoresForCap(2, 3), (std::vector<float>{10, 0, 30}));
    EXPECT_FALSE(log.contains("Saved scores count and expectedCount do not match!"));
    // The expected count does not cut the list. Game 3 still makes it three long, and three
    // against an expected two brings the warning. The gap at game 2 counts as an entry, which is
    // why expecting three was quiet above.
    EXPECT_EQ(keeper.getScoresForCap(2, 2), (std::vector<float>{10, 0, 30}));
    EXPECT_TRUE(
        log.contains(platform::LogLevel::Warning, "Saved scores count and expectedCount do not match!"));
}

TEST_F(Scores, ThePrefixOfChapterOneAlsoMatchesChapterTen) {
    auto& keeper = ScoreKeeper::createInstance("ana", false, nullptr);
    keeper.setScore("cap1game1", 1);
    keeper.setScore("cap10game2", 2);
    EXPECT_EQ(keeper.getScoresForCap(1, 2), (std::vector<float>{1, 2}));
}

TEST_F(Scores, GameNumbersBelowOneAreSkipped) {
    auto& keeper = ScoreKeeper::createInstance("ana", false, nullptr);
    keeper.setScore("cap1game0", 4);
    keeper.setScore("cap1game-1", 4);
    // Games 0 and -1 have no place in a list that starts at game 1. The one entry is the expected
    // game 1, filled with 0 because it has no score.
    EXPECT_EQ(keeper.getScoresForCap(1, 1), (std::vector<float>{0}));
}

TEST_F(Scores, SceneNamesRoundTrip) {
    DefaultSceneNameHandler handler;
    EXPECT_EQ(handler.contruct(4, 2), "cap4game2");
    EXPECT_EQ(handler.parse(handler.contruct(4, 2)), (std::array<int, 2>{4, 2}));
    EXPECT_EQ(handler.parse("cap12game34"), (std::array<int, 2>{12, 34}));
    // A score file holds a "profile" member beside its scores, so a name that is not a scene name
    // must be told apart; parse() does so by throwing.
    EXPECT_THROW(handler.parse("profile"), std::invalid_argument);
    EXPECT_THROW(handler.parse("capXgame1"), std::invalid_argument);
    EXPECT_THROW(handler.parse("cap1gameY"), std::invalid_argument);
}

TEST_F(Scores, ClearSavedDataLeavesOnlyTheProfileEverywhere) {
    auto& keeper = ScoreKeeper::createInstance("ana", false, nullptr);
    keeper.setScore("cap1game1", 5);
    keeper.ClearSavedData();
    EXPECT_EQ(keeper.saveFile().Flags(), std::vector<std::string>{"profile"});
    EXPECT_EQ(fileText("ana_points.sav"), R"({"profile":"ana"})");
    EXPECT_EQ(prefText("ana_points.sav"), R"({"profile":"ana"})");
    // A new keeper loads from the stored copies, so a score left behind in them would come back
    // here.
    ScoreKeeper::createInstance("ana", false, nullptr);
    EXPECT_EQ(ScoreKeeper::getInstance().getScore("cap1game1"), 0.0f);
}

TEST_F(Scores, ScoresPersistAcrossKeepers) {
    ScoreKeeper::createInstance("ana", false, nullptr).setScore("cap1game2", 0.5f);
    // With the keeper gone, the score can only come from storage. setScore() has therefore written
    // it by itself, with no separate flush.
    ScoreKeeper::CleanUp();
    EXPECT_EQ(ScoreKeeper::createInstance("ana", false, nullptr).getScore("cap1game2"), 0.5f);
}

TEST_F(Scores, UnsafeProfileNamesAreRefused) {
    // The profile name becomes part of a file name, as in ana_points.sav. Empty names, separators,
    // double dots, colons and control characters are refused before a keeper is made.
    for (const char* bad : {"", "a/b", "a\\b", "..", "x..y", "c:", "tab\there", "nl\n"})
        EXPECT_THROW(ScoreKeeper::createInstance(bad, false, nullptr), std::invalid_argument) << bad;
    EXPECT_NO_THROW(ScoreKeeper::createInstance("Ana Maria-2", false, nullptr));
    EXPECT_NO_THROW(ScoreKeeper::createInstance("ăâîșț", false, nullptr));
}

// The stars on the home screen: each stars game's best star score counts its lit stars, in the
// child's score file, so they outlive the keeper (a new start) and a worse replay takes none away.
TEST_F(Scores, TheStarsWonAddUpEachGamesBestAndOutliveTheKeeper) {
    using VetraUtils::Interface::WonStars;
    struct Step {
        const char* game;
        int score;
        int total;  // the stars won afterwards
    };
    // The steps build on each other in one score file. 100 lights three stars, 75 two and 50 one,
    // so the total goes from 3 to 3 + 1 = 4 and then to 3 + 2 = 5.
    const Step steps[] = {
        {"cap2game3", 100, 3},  // three stars
        {"cap2game3", 75, 3},   // a worse replay keeps the best
        {"cap5game2", 50, 4},   // one star more
        {"cap5game2", 75, 5},   // a better replay adds the difference
        {"cap6game1", 0, 5},    // no star lit
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.game) + " " + std::to_string(s.score));
        WonStars::record(s.game, s.score);
        EXPECT_EQ(WonStars::total(), s.total);
    }
    ScoreKeeper::CleanUp();  // the next start opens the file again
    // No keeper exists at this point, and total() makes one itself; otherwise the getInstance()
    // below would throw.
    EXPECT_EQ(WonStars::total(), 5);
    EXPECT_EQ(ScoreKeeper::getInstance().profileName, WonStars::PROFILE_NAME);
    EXPECT_NE(fileText("default_points.sav").find("\"cap5game2\""), std::string::npos);
}
