/*
 * Registers one product check that reads the authored fields of both listen-and-find games from
 * JSON into a ListenAndFindContent and reports what listenAndFindProblems finds in it.
 * ListenAndFindGame::start passes the same structure to the same function, so a change to those
 * rules affects both this check and whether a game starts.
 */
#include "minigames/listenfind/ListenAndFindChecks.h"

#include <string>
#include <vector>

#include "minigames/checks/SceneNames.h"
#include "minigames/checks/SlotVariants.h"
#include "minigames/listenfind/ListenAndFindRules.h"

using platform::CheckedComponent;
using platform::ContentChecker;
using platform::ContentReport;
using platform::Json;

void addListenAndFindChecks(ContentChecker& checker) {
    checker.addProductCheck([](ContentChecker& checker, ContentReport& report) {
        const std::vector<std::string> types = {"InteractivitateCap2Game2", "InteractivitateCap5Game1"};
        const SceneSlots slots(checker);
        for (const std::string& type : types)
            for (const CheckedComponent& c : checker.componentsOfType(type)) {
                ListenAndFindContent content;
                // A missing or non-array field leaves the list empty, and the rules judge that.
                if (const Json* answers = c.member("answers"); answers && answers->is_array())
                    for (const Json& ref : *answers) content.answers.push_back(slots.find(c.file, &ref));
                if (const Json* clips = c.member("answersFX"); clips && clips->is_array())
                    content.answersFX = clips->size();
                // The fallback 1 matches the member's initial value in ListenAndFindGame.
                content.toAsk = static_cast<long long>(c.number("toAsk", 1));
                if (const Json* button = c.member("listenButton"))
                    if (auto looks = slots.childIds(c.file, button)) content.listenLooks = looks->size();
                for (const GameContentProblem& p : listenAndFindProblems(content))
                    report.error(c.file, c.object, c.field + "." + p.field, p.message);
            }
        requireScene(checker, report, types, "GameOutro", "the game ends in its outro, but there is ");
        // Only this type is listed: the other one's endLevel is empty and names no scene.
        requireScene(checker, report, {"InteractivitateCap2Game2"}, "cap2game3",
                     "after its outro the game opens the chapter's next game, but there is ");
    });
}
