/*
 * Registers a product-wide check that gathers each two-choice component's authored data into a
 * TwoChoiceContent, runs twoChoiceProblems on it and reports the results by file, object and
 * field. The game's start applies the same rules to its live objects.
 */
#include "minigames/twochoice/TwoChoiceChecks.h"

#include <string>
#include <vector>

#include "minigames/checks/SceneNames.h"
#include "minigames/checks/SlotVariants.h"
#include "minigames/twochoice/TwoChoiceRules.h"

using platform::CheckedComponent;
using platform::ContentChecker;
using platform::ContentReport;
using platform::Json;

void addTwoChoiceChecks(ContentChecker& checker) {
    checker.addProductCheck([](ContentChecker& checker, ContentReport& report) {
        // Components are looked up by type name, so a new two-choice game is checked once its name
        // is added here.
        const std::vector<std::string> types = {"AirplaneInteractivityGame", "AstronautInteractivityGame",
                                                "CarnivalInteractivityGame"};
        const SceneSlots slots(checker);
        for (const std::string& type : types)
            for (const CheckedComponent& c : checker.componentsOfType(type)) {
                TwoChoiceContent content;
                // A missing or non-array Answers leaves the list empty for the rules to judge.
                if (const Json* answers = c.member("Answers"); answers && answers->is_array())
                    for (const Json& ref : *answers) content.answers.push_back(slots.find(c.file, &ref));
                if (const Json* clips = c.member("Clips"); clips && clips->is_array()) content.clips = clips->size();
                content.starsFX = c.member("starsFX") != nullptr;
                for (const GameContentProblem& p : twoChoiceProblems(content))
                    report.error(c.file, c.object, c.field + "." + p.field, p.message);
            }
        requireScene(checker, report, types, "GameOutro", "the game ends in its outro, but there is ");
    });
}
