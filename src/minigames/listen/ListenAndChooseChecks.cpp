/*
 * Tests the authored JSON of a listen-and-choose game and reports what would keep it from being
 * played, without starting it. The checkContent methods at the end hand over to checkMember with a
 * Member row that holds what differs between the games. checkMember looks at the outro's level,
 * the stars and the listen-again button first, then at the answers, and from these works out the
 * number of variants that answers and clips are measured against. FileComponents lets it follow
 * references from the game to other objects of the same scene file.
 */
#include "minigames/listen/ListenAndChooseChecks.h"

#include <map>
#include <optional>
#include <string>

#include "minigames/listen/CastleRoomInteractivityGame.h"
#include "minigames/listen/FarmerInteractivityGame.h"
#include "minigames/listen/ListenAndChooseFaults.h"
#include "minigames/listen/ListenAndChooseInteractivityC8G1.h"
#include "minigames/listen/ListenAndChooseInteractivityGame.h"
#include "minigames/listen/MeryatumFamilyTree.h"
#include "minigames/listen/TimeMachineInteractivityGame.h"

using platform::CheckedComponent;
using platform::ContentChecker;
using platform::ContentReport;
using platform::Json;
namespace Faults = ListenAndChooseFaults;

namespace {

struct Member {
    bool sequences;       // answers are object sequences (else plain objects, one per round)
    bool dealtEachRound;  // answers may be fewer than the variants
    bool timeMachines;    // one time machine per answer
    const char* level;    // the scene the outro opens; empty: the main interface
};

// The values stand in the order of Member's fields: sequences, dealtEachRound, timeMachines,
// level.
const Member kListenAndChoose{true, false, false, ""};
const Member kFarmer{true, false, false, ""};
const Member kCastleRoom{true, false, false, ""};
const Member kTimeMachine{true, false, true, "cap3game3"};
const Member kFamilyTree{false, false, false, ""};
// Repeats what the class itself answers from everyVariantOnScreen() and endLevel(); the two must
// change together, or the check and the running game judge the same content differently.
const Member kC8G1{true, true, false, "cap8game2"};

// The id of a "#id" or "#id/Type" reference.
std::optional<std::string> refId(const Json& j) {
    if (!j.is_string()) return std::nullopt;
    const std::string s = j.get<std::string>();
    if (s.size() < 2 || s[0] != '#') return std::nullopt;
    // "#a0/ObjectSequence" has its slash at 3, so two characters from position 1 give "a0";
    // without a slash the rest of the string is the id.
    return s.substr(1, s.find('/') == std::string::npos ? std::string::npos : s.find('/') - 1);
}

// The authored components of one scene file, by object label and type.
class FileComponents {
public:
    // Stores pointers to the components' JSON, not copies, so that JSON must outlive this object.
    // If an object has two components of one type, emplace keeps the one met first.
    FileComponents(const ContentChecker& checker, const std::string& file) {
        for (const char* type : {"ObjectSequence", "SpriteRenderer", "BoxCollider2D", "CircleCollider2D"})
            for (const CheckedComponent& c : checker.componentsOfType(type))
                if (c.file == file) byObject_[c.object].emplace(type, c.json);
    }
    const Json* get(const std::string& object, const std::string& type) const {
        auto o = byObject_.find(object);
        if (o == byObject_.end()) return nullptr;
        auto t = o->second.find(type);
        return t == o->second.end() ? nullptr : t->second;
    }
    bool hasCollider(const std::string& object) const {
        return get(object, "BoxCollider2D") || get(object, "CircleCollider2D");
    }
    // Empty when there is no renderer or its sprite is no string, so two variants without a sprite
    // count as the same picture.
    std::string sprite(const std::string& object) const {
        const Json* r = get(object, "SpriteRenderer");
        if (!r) return {};
        auto s = r->find("sprite");
        return s != r->end() && s->is_string() ? s->get<std::string>() : std::string();
    }
    // The ids of a sequence's children, as authored.
    std::vector<std::string> children(const std::string& object) const {
        std::vector<std::string> out;
        const Json* seq = get(object, "ObjectSequence");
        if (!seq) return out;
        auto ch = seq->find("children");
        if (ch == seq->end() || !ch->is_array()) return out;
        // A child that is no reference still takes its place as an empty id, so positions go on
        // matching variant numbers.
        for (const Json& c : *ch) out.push_back(refId(c).value_or(""));
        return out;
    }

private:
    std::map<std::string, std::map<std::string, const Json*>> byObject_;
};

// A missing field and one that is no array both count as 0.
std::size_t arraySize(const CheckedComponent& c, const char* name) {
    const Json* j = c.member(name);
    return j && j->is_array() ? j->size() : 0;
}

void checkMember(const ContentChecker& checker, const Member& m, const CheckedComponent& c,
                 ContentReport& report) {
    auto error = [&](const std::string& field, const std::string& message) {
        report.error(c.file, c.object, c.field + "." + field, message);
    };
    const std::string level = m.level;
    if (!level.empty() && !checker.hasScene(level)) error("NextLevel", Faults::levelIsNoScene(level));
    // Only a warning: starsDone() writes endLevel() over the authored value, so a different one
    // changes nothing in play.
    if (const Json* next = c.member("NextLevel");
        next && next->is_string() && next->get<std::string>() != level)
        report.warning(c.file, c.object, c.field + ".NextLevel",
                       "the game sets its NextLevel to \"" + level + "\" when it ends; \"" +
                           next->get<std::string>() + "\" is not used");

    if (!c.member("starsFX")) error("starsFX", Faults::noStars());

    const FileComponents parts(checker, c.file);
    auto where = checker.objectOf(c);
    // The listen-again button's looks are its children in the file.
    if (const Json* btn = c.member("relistenBtn"); !btn) {
        error("relistenBtn", Faults::noRelistenButton());
    } else if (auto id = refId(*btn); id && where.scene) {
        // An object names its parent by position in the scene's list, so the button's id is turned
        // into its position first. For a button at 4, two objects with parent 4 give looks = 2,
        // which is enough. If the id is not in this scene, index stays -1 and the looks are not
        // judged.
        int index = -1;
        for (std::size_t i = 0; i < where.scene->objects.size(); ++i)
            if (where.scene->objects[i].id == *id) index = static_cast<int>(i);
        std::size_t looks = 0;
        for (const auto& o : where.scene->objects) looks += o.parent == index && index >= 0;
        if (index >= 0 && looks < 2) error("relistenBtn", Faults::relistenWithoutLooks(looks));
    }

    const Json* answers = c.member("AnswersSequence");
    const std::size_t n = answers && answers->is_array() ? answers->size() : 0;
    // Nothing below can work without an answer: ids[0] is read as the pattern for the others.
    if (n == 0) {
        error("AnswersSequence", Faults::nothingToAsk());
        return;
    }
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < n; ++i) {
        // An entry that is no reference leaves an empty id, which keeps ids in step with
        // AnswersSequence.
        ids.push_back(refId((*answers)[i]).value_or(""));
        if (!ids.back().empty() && !parts.hasCollider(ids.back()))
            error("AnswersSequence[" + std::to_string(i) + "]", Faults::noCollider());
    }
    // With plain objects each answer is its own variant, so the count is n; with sequences it
    // becomes the number of children of answer 0.
    std::size_t variants = n;
    if (m.sequences) {
        const auto first = parts.children(ids[0]);
        variants = first.size();
        for (std::size_t i = 1; i < n; ++i) {
            const auto mine = parts.children(ids[i]);
            // Sprites are compared rather than ids, as each answer has child objects of its own.
            // Only the first difference is kept: if answer 0 shows car, ball and answer 1 shows
            // ball, car, the detail says that variant 0 is "ball", not "car".
            std::string detail;
            if (mine.size() != first.size())
                detail = std::to_string(mine.size()) + " variants, not " + std::to_string(first.size());
            else
                for (std::size_t k = 0; k < mine.size() && detail.empty(); ++k)
                    if (parts.sprite(mine[k]) != parts.sprite(first[k]))
                        detail = "variant " + std::to_string(k) + " is \"" + parts.sprite(mine[k]) +
                                 "\", not \"" + parts.sprite(first[k]) + "\"";
            if (!detail.empty())
                error("AnswersSequence[" + std::to_string(i) + "]", Faults::variantsDiffer(i, detail));
        }
        if (variants == 0) {
            error("AnswersSequence", Faults::nothingToAsk());
            return;
        }
        // Three answers for five variants pass when the game deals each round and fail otherwise;
        // six for five fail in both cases.
        if (m.dealtEachRound ? n > variants : n != variants)
            error("AnswersSequence", m.dealtEachRound ? Faults::dealtAnswersForVariants(n, variants)
                                                      : Faults::answersForVariants(n, variants));
    }

    const Json* clips = c.member("Clips");
    const std::size_t clipCount = arraySize(c, "Clips");
    // Stops at the first gap. Four variants with three clips stop at k = 3 and blame "Clips"; a
    // null second entry stops at k = 1 and blames "Clips[1]". When clips is null, clipCount is 0,
    // so the first test keeps it from being dereferenced.
    for (std::size_t k = 0; k < variants; ++k)
        if (k >= clipCount || (*clips)[k].is_null()) {
            error(k < clipCount ? "Clips[" + std::to_string(k) + "]" : "Clips",
                  Faults::missingNameClip(k, clipCount));
            break;
        }

    if (m.timeMachines && arraySize(c, "TimeMachines") != n)
        error("TimeMachines", Faults::timeMachinesForAnswers(arraySize(c, "TimeMachines"), n));
}

}  // namespace

void ListenAndChooseInteractivityGame::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    checkMember(checker, kListenAndChoose, c, report);
}

void FarmerInteractivityGame::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    checkMember(checker, kFarmer, c, report);
}

void CastleRoomInteractivityGame::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    checkMember(checker, kCastleRoom, c, report);
}

void TimeMachineInteractivityGame::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    checkMember(checker, kTimeMachine, c, report);
}

void MeryatumFamilyTree::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    checkMember(checker, kFamilyTree, c, report);
}

void ListenAndChooseInteractivityC8G1::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    checkMember(checker, kC8G1, c, report);
}
