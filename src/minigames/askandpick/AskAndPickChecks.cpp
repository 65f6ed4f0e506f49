/*
 * Translates the authored content of an ask-and-pick game into an AskAndPickLayout and reports the
 * faults found in it. Each game's checkContent calls checkGame, which fetches that game's rules,
 * has layoutOf resolve the file's references, passes both to findAskAndPickFaults and forwards the
 * results to the report. The judging rules are not here; this code only gathers facts.
 */
#include "minigames/askandpick/AskAndPickChecks.h"

#include <map>
#include <set>
#include <utility>

#include "minigames/askandpick/AskAndPickContent.h"
#include "minigames/askandpick/DungeonInteractivityGame.h"
#include "minigames/askandpick/InteractivityCap1Game2.h"
#include "minigames/askandpick/LocalizationInteractivityGame.h"
#include "minigames/askandpick/PilotInteractivityGame.h"
#include "minigames/askandpick/VikingInteractivityGame.h"
#include "minigames/checks/SceneNames.h"

using platform::CheckedComponent;
using platform::ContentChecker;
using platform::ContentReport;
using platform::Json;

namespace {

// "#id" or "#id/Type": the id.
std::string referencedId(const Json& ref) {
    // Anything but a string starting with '#' yields an empty id, which callers treat as
    // unresolved. For "#slot1/ObjectSequence" the slash is at 6, so 5 characters from position 1
    // give "slot1".
    if (!ref.is_string()) return {};
    std::string text = ref.get<std::string>();
    if (text.empty() || text[0] != '#') return {};
    return text.substr(1, text.find('/') == std::string::npos ? std::string::npos : text.find('/') - 1);
}

// Accepts null, so the result of member() can be passed straight in for a field the file does not
// set.
bool hasText(const Json* j) { return j && j->is_string() && !j->get<std::string>().empty(); }

// The game's content as its file authors it.
AskAndPickLayout layoutOf(const ContentChecker& checker, const CheckedComponent& c,
                          const AskAndPickRules& rules) {
    // What each object of the file shows: its sprite, else its name, else its id.
    std::map<std::string, std::string> shows;
    std::map<std::string, const Json*> sequenceOf;
    // Names and ids go in first, so that the sprites read next can overwrite them. Objects without
    // an id are left out, as no reference can reach them.
    if (auto where = checker.objectOf(c); where.scene)
        for (const auto& o : where.scene->objects)
            if (!o.id.empty()) shows[o.id] = o.name.empty() ? o.id : o.name;
    // Components come from all checked files, and ids are only matched within one file, hence the
    // file test here and in the two loops below.
    for (const CheckedComponent& r : checker.componentsOfType("SpriteRenderer"))
        if (r.file == c.file && hasText(r.member("sprite")))
            shows[r.object] = r.member("sprite")->get<std::string>();
    for (const CheckedComponent& s : checker.componentsOfType("ObjectSequence"))
        if (s.file == c.file) sequenceOf[s.object] = s.json;
    std::set<std::string> boxed;
    for (const CheckedComponent& b : checker.componentsOfType("BoxCollider2D"))
        if (b.file == c.file) boxed.insert(b.object);

    AskAndPickLayout out;
    if (const Json* slots = c.member("ObjSequence"); slots && slots->is_array())
        for (const Json& ref : *slots) {
            // An unresolved slot is noted as having a collider, so its missing sequence is the
            // only fault it carries. Both lists grow by one entry per reference, which keeps slot
            // i and collider i together.
            auto it = sequenceOf.find(referencedId(ref));
            out.colliders.push_back(it == sequenceOf.end() || boxed.count(it->first));
            if (it == sequenceOf.end()) {
                // Adds an empty optional, meaning no sequence at all; a sequence without children
                // instead gives an empty list of variants.
                out.slots.emplace_back();
                continue;
            }
            std::vector<std::string> variants;
            auto children = it->second->find("children");
            if (children != it->second->end() && children->is_array())
                for (const Json& child : *children) {
                    const std::string id = referencedId(child);
                    auto shown = shows.find(id);
                    // Falls back to the bare id when the child is not an object of the file, so
                    // slots can still be compared by what they name.
                    variants.push_back(shown == shows.end() ? id : shown->second);
                }
            out.slots.emplace_back(std::move(variants));
        }
    // Empty or non-text entries are kept as false rather than dropped, because a clip's position
    // is the number of the variant it names.
    if (const Json* clips = c.member("Clips"); clips && clips->is_array())
        for (const Json& clip : *clips) out.clips.push_back(hasText(&clip));
    out.askClip = hasText(c.member("AskClip"));
    out.goodFX = hasText(c.member("GoodFX"));
    out.badFX = hasText(c.member("BadFX"));
    out.starsFX = hasText(c.member("starsFX"));
    // A game with no next level set passes, since there is no scene to look for.
    out.nextLevelExists = rules.nextLevel.empty() || checker.hasScene(rules.nextLevel);
    out.missingSceneText = noSceneText(checker, rules.nextLevel);
    return out;
}

template <class Game>
void checkGame(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    // The rules belong to the game class, not to the component, so one template serves the whole
    // family.
    const AskAndPickRules& rules = Game::memberRules();
    for (const AskAndPickFault& fault : findAskAndPickFaults(rules, layoutOf(checker, c, rules))) {
        // The fault's field is relative to the component; prefixing the component's own field
        // gives the full path, down to an entry such as ObjSequence[1].
        if (fault.error)
            report.error(c.file, c.object, c.field + "." + fault.field, fault.message);
        else
            report.warning(c.file, c.object, c.field + "." + fault.field, fault.message);
    }
}

}  // namespace

// This and the definitions below differ only in the class whose rules they select.
void InteractivityCap1Game2::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    checkGame<InteractivityCap1Game2>(c, report, checker);
}

void LocalizationInteractivityGame::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    checkGame<LocalizationInteractivityGame>(c, report, checker);
}

void VikingInteractivityGame::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    checkGame<VikingInteractivityGame>(c, report, checker);
}

void DungeonInteractivityGame::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    checkGame<DungeonInteractivityGame>(c, report, checker);
}

void PilotInteractivityGame::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    checkGame<PilotInteractivityGame>(c, report, checker);
}
