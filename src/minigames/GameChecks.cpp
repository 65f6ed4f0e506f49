/*
 * Reports authored mini-game content that loads but would leave a game stuck or unwinnable. The
 * two picture games and the button each have a static check that takes one component, reads its
 * raw JSON members and adds errors to the shared report. Checks that concern whole scenes, such as
 * the outros, are registered through addGameChecks instead. Each check stops at the first gap that
 * would make its later steps meaningless, so one mistake does not cause a string of follow-up
 * errors.
 */
#include "minigames/GameChecks.h"

#include <iterator>
#include <string>
#include <vector>

#include "minigames/GameButton.h"
#include "minigames/PictureChoiceGame.h"
#include "minigames/StarsPictureChoiceGame.h"
#include "minigames/checks/SceneNames.h"
#include "platform/scene/TypeRegistry.h"

using platform::CheckedComponent;
using platform::ContentChecker;
using platform::ContentReport;
using platform::Json;

namespace {

// A game's NextLevel names the scene its outro opens; empty opens the main interface.
void checkNextLevel(const ContentChecker& checker, const CheckedComponent& c, ContentReport& report) {
    // An absent or non-string value passes without an error here, just as an empty one does.
    const Json* next = c.member("NextLevel");
    if (!next || !next->is_string() || next->get<std::string>().empty()) return;
    if (!checker.hasScene(next->get<std::string>()))
        report.error(c.file, c.object, c.field + ".NextLevel",
                     "the outro would open " + noSceneText(checker, next->get<std::string>()));
}

// A missing member and one that is not an array both count as 0, so callers treat them like an
// empty list.
std::size_t arraySize(const CheckedComponent& c, const char* name) {
    const Json* j = c.member(name);
    return j && j->is_array() ? j->size() : 0;
}

// The games that end through "GameOutro", and those that end with a star score in "Outro".
const char* const kOutroGames[] = {
    "PictureChoiceGame",
    "InteractivityCap1Game2", "LocalizationInteractivityGame", "VikingInteractivityGame", "DungeonInteractivityGame",
    "PilotInteractivityGame",
    "ListenAndChooseInteractivityGame", "FarmerInteractivityGame", "CastleRoomInteractivityGame",
    "TimeMachineInteractivityGame", "MeryatumFamilyTree", "ListenAndChooseInteractivityC8G1",
};
const char* const kStarsGames[] = {"StarsPictureChoiceGame"};

}  // namespace

void PictureChoiceGame::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    checkNextLevel(checker, c, report);
    const std::size_t answers = arraySize(c, "answers");
    if (answers == 0) {
        report.error(c.file, c.object, c.field + ".answers", "no pictures to pick from: the game cannot end");
        // Going on with no answers would also make the unsigned answers - 1 in the message below
        // wrap around.
        return;
    }
    const Json* right = c.member("correctAnswer");
    // A missing or non-integer index is checked as 0, the default of the field in
    // PictureChoiceGame.
    const long long index = right && right->is_number_integer() ? right->get<long long>() : 0;
    if (index < 0 || index >= static_cast<long long>(answers))
        report.error(c.file, c.object, c.field + ".correctAnswer",
                     std::to_string(index) + " is not one of the " + std::to_string(answers) +
                         " answers (0 to " + std::to_string(answers - 1) + "): the game cannot be won");
}

void StarsPictureChoiceGame::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    const std::size_t rounds = arraySize(c, "rounds"), rights = arraySize(c, "correctAnswers");
    if (rounds == 0) {
        report.error(c.file, c.object, c.field + ".rounds", "no rounds: the game asks nothing and cannot end");
        return;
    }
    if (rights != rounds) {
        report.error(c.file, c.object, c.field + ".correctAnswers",
                     std::to_string(rights) + " right answers for " + std::to_string(rounds) +
                         " rounds: each round needs one");
        // Past this point both members are known to be arrays of the same non-zero length, which
        // the dereferences and the indexing by r below rely on.
        return;
    }
    // Each round's answers are its children with a 2D collider.
    auto where = checker.objectOf(c);
    if (!where.scene) return;
    const Json& roundRefs = *c.member("rounds");
    const Json& indexes = *c.member("correctAnswers");
    for (std::size_t r = 0; r < rounds; ++r) {
        // An entry of the wrong JSON type skips only its own round; the others are still checked.
        if (!roundRefs[r].is_string() || !indexes[r].is_number_integer()) continue;
        // The reference carries one leading character that the scene's object ids do not have.
        const std::string id = roundRefs[r].get<std::string>().substr(1);
        // Objects name their parent by position in the scene's object list, so the round's id has
        // to be turned into its index before its children can be found.
        int roundIndex = -1;
        for (std::size_t i = 0; i < where.scene->objects.size(); ++i)
            if (where.scene->objects[i].id == id) roundIndex = static_cast<int>(i);
        if (roundIndex < 0) continue;
        long long answers = 0;
        for (const auto& o : where.scene->objects) {
            // Only direct children count; a collider deeper in the round adds no answer.
            if (o.parent != roundIndex) continue;
            for (const auto& d : o.components)
                if (d.type && (d.type->name == "BoxCollider2D" || d.type->name == "CircleCollider2D")) {
                    ++answers;
                    // An object with both collider types, or several of one, is still one answer.
                    break;
                }
        }
        const long long right = indexes[r].get<long long>();
        // With 3 answers, 0 to 2 pass and 3 is reported; with none, every index is. The field path
        // counts from 0 and the message from 1, so correctAnswers[0] belongs to round 1.
        if (right < 0 || right >= answers)
            report.error(c.file, c.object, c.field + ".correctAnswers[" + std::to_string(r) + "]",
                         std::to_string(right) + " is not one of the " + std::to_string(answers) +
                             " answers of round " + std::to_string(r + 1) +
                             " (its children with a 2D collider): the round cannot be won");
    }
}

// A game button opens the scene its object is named after.
void GameButton::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    auto where = checker.objectOf(c);
    if (!where.object) return;
    if (!checker.hasScene(where.object->name))
        report.error(c.file, c.object, "name", "a GameButton opens the scene its object is named after: " +
                                                   noSceneText(checker, where.object->name));
}

void addGameChecks(ContentChecker& checker) {
    checker.addProductCheck([](ContentChecker& checker, ContentReport& report) {
        // The check goes by the type names listed above, so a new game that ends in either scene
        // has to be added to the matching list.
        requireScene(checker, report, {std::begin(kOutroGames), std::end(kOutroGames)}, "GameOutro",
                     "the game ends in its outro, but there is ");
        requireScene(checker, report, {std::begin(kStarsGames), std::end(kStarsGames)}, "Outro",
                     "the game ends with its star score, but there is ");
        // The outro ends only through its component.
        if (auto outro = checker.scene("GameOutro")) {
            bool found = false;
            // A GameOutro component in another scene does not count, so the file of each one found
            // is compared.
            for (const CheckedComponent& c : checker.componentsOfType("GameOutro"))
                found |= c.file == "scenes/GameOutro.json";
            if (!found)
                report.error("scenes/GameOutro.json", "", "",
                             "no GameOutro component: a game's outro would never be left");
        }
    });
}
