/*
 * Judges whether the content of a presented-answer game fits its rules, and reports on games
 * authored in scene files. The judging works on a plain shape of counts, indexes and picture names
 * and touches no scene objects, so a running game can use it as well. For authored games, shapeOf
 * resolves the references in the JSON into that shape, the shared judgement turns it into faults,
 * and checkPresentedAnswerGame passes them to the report as errors. It then adds checks that need
 * the scene and template files themselves: the star burst and the outro scene.
 */
#include "minigames/presented/PresentedAnswerChecks.h"

#include <algorithm>
#include <map>

#include "minigames/presented/PresentedAnswerGames.h"

using platform::CheckedComponent;
using platform::ContentChecker;
using platform::ContentReport;
using platform::Json;

namespace presented {

namespace {

std::string listOf(const std::vector<std::string>& variants) {
    std::string out;
    for (const auto& v : variants) out += (out.empty() ? "" : ", ") + (v.empty() ? std::string("(no picture)") : v);
    return std::to_string(variants.size()) + " variants (" + out + ")";
}

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// Works from the slots to their variants and then to the deal, since each stage needs the counts
// of the one before. The two early returns stop where a count is zero and the later ranges would
// have no meaning. Otherwise checking goes on after a fault, so one call can list several.
std::vector<GameFault> presentedAnswerFaults(const PresentedRules& rules, const PresentedAnswerShape& shape,
                                             const std::function<bool(const std::string&)>& hasScene) {
    std::vector<GameFault> out;
    auto add = [&out](std::string field, std::string message) { out.push_back({std::move(field), std::move(message)}); };
    const std::string correctField = shape.correctField;
    // Names the authored field a fault belongs to: entry 2 of a list gives the field name followed
    // by [2], while a single index gives the field name alone.
    auto correctAt = [&](std::size_t k) {
        return shape.correctIsList ? correctField + "[" + std::to_string(k) + "]" : correctField;
    };
    const int n = static_cast<int>(shape.slots.size());
    if (n == 0) {
        add("answers", "no answer slots: the game has nothing to present and cannot end");
        return out;
    }
    // Slot 0 is the reference for all the others. The comparison includes order, because an index
    // stands for the same picture in each slot: the deal, the name clips and the right answers all
    // use that one index.
    for (int i = 1; i < n; ++i)
        if (shape.slots[static_cast<std::size_t>(i)] != shape.slots[0])
            add("answers[" + std::to_string(i) + "]",
                "shows " + listOf(shape.slots[static_cast<std::size_t>(i)]) + " where answers[0] shows " +
                    listOf(shape.slots[0]) +
                    ": every slot needs the same variants in the same order, or a picture is named and judged as "
                    "another");
    // After the comparison above, slot 0 speaks for all slots. If the slots differ, that is
    // already reported and the remaining checks go by slot 0.
    const int variants = static_cast<int>(shape.slots[0].size());
    if (variants == 0) {
        add("answers[0]", "no picture variants (children of its object sequence): there is nothing to show");
        return out;
    }

    // The highest answersFX entry the game plays, and what that entry names.
    int names = 0;
    const char* named = "variant";
    switch (rules.deal) {
    case Deal::EachVariantOnce: {
        if (variants < n)
            add("answers", std::to_string(n) + " slots but " + std::to_string(variants) +
                               " variants in each: the deal shows each of the variants 0 to " + std::to_string(n - 1) +
                               " once, one per slot");
        // With 3 slots and 5 variants only variants 0 to 2 are dealt, so a right index of 3 is
        // reported although the picture exists, and 3 names plus the question make 4 clips. With
        // fewer variants than slots, the smaller number is the limit.
        const int showable = std::min(n, variants);
        names = showable;
        if (shape.correct.empty()) add(correctField, "no right variant: the game cannot be won");
        for (std::size_t k = 0; k < shape.correct.size(); ++k) {
            const int c = shape.correct[k];
            if (c < 0 || c >= showable)
                add(correctAt(k), std::to_string(c) + " is a variant no slot can show (the deal shows the variants 0 to " +
                                      std::to_string(showable - 1) + ")" +
                                      (shape.correct.size() == 1 ? ": the game cannot be won" : ""));
        }
        break;
    }
    case Deal::RightAmongWrongs: {
        // This deal has a single right variant, so only the first entry counts. An empty list
        // becomes -1, which fails the range check below and is reported like any other index out
        // of range.
        const int c = shape.correct.empty() ? -1 : shape.correct.front();
        if (c < 0 || c >= variants)
            add(correctField, std::to_string(c) + " is not one of the " + std::to_string(variants) + " variants (0 to " +
                                  std::to_string(variants - 1) + "): no slot can show it, the game cannot be won");
        else
            names = c + 1;
        // One slot takes the right variant and each other slot takes a wrong one, so 4 slots need
        // at least 3 entries here.
        if (static_cast<int>(shape.wrong.size()) < n - 1)
            add("wrongIndexes", std::to_string(shape.wrong.size()) + " wrong variants for the " + std::to_string(n - 1) +
                                    " slots beside the right one: the deal would run out of them");
        for (std::size_t k = 0; k < shape.wrong.size(); ++k) {
            const int w = shape.wrong[k];
            const std::string field = "wrongIndexes[" + std::to_string(k) + "]";
            if (w < 0 || w >= variants)
                add(field, std::to_string(w) + " is not one of the " + std::to_string(variants) + " variants (0 to " +
                               std::to_string(variants - 1) + ")");
            else if (w == c)
                add(field, std::to_string(w) + " is the right variant (" + correctField +
                               "): a right picture would be dealt as a wrong one");
            else
                names = std::max(names, w + 1);
        }
        break;
    }
    // Level L uses variants 2(L - 1) and 2(L - 1) + 1, so level 1 shows 0 and 1, and level 2 shows
    // 2 and 3. Name clips are counted per level here, not per variant.
    case Deal::LevelPairs: {
        named = "level";
        if (n != 2)
            add("answers", std::to_string(n) + " slots: each level deals its two variants to exactly two slots");
        if (shape.toAsk < 1) {
            add("toAsk", std::to_string(shape.toAsk) + " levels: the game needs at least one");
            // Leaves names at 0, so below only the question clip is still required.
            break;
        }
        if (2 * shape.toAsk > variants)
            add("toAsk", std::to_string(shape.toAsk) + " levels need " + std::to_string(2 * shape.toAsk) +
                             " variants, but the slots hold " + std::to_string(variants) + ": level " +
                             std::to_string(variants / 2 + 1) + " would have no pictures");
        // Limits the checks of right variants to levels that have both pictures. With toAsk 3 and
        // 5 variants, level 3 is reported above, levels becomes min(3, 2) = 2, and only variants 0
        // to 3 count as shown. The names are still counted for all 3 levels asked for.
        const int levels = std::min(shape.toAsk, variants / 2);
        names = shape.toAsk;
        for (std::size_t k = 0; k < shape.correct.size(); ++k) {
            const int c = shape.correct[k];
            if (c < 0 || c >= 2 * levels)
                add(correctAt(k), std::to_string(c) + " is a variant no level shows (the levels show the variants 0 to " +
                                      std::to_string(2 * levels - 1) + ")");
        }
        for (int level = 1; level <= levels; ++level) {
            const int a = 2 * (level - 1), b = a + 1;
            // One right variant in the pair is enough, and a pair with both right passes too.
            if (!contains(shape.correct, a) && !contains(shape.correct, b))
                add(correctField, "level " + std::to_string(level) + " (variants " + std::to_string(a) + " and " +
                                      std::to_string(b) + ") has no right variant: it cannot be won");
        }
        break;
    }
    }

    const int clips = static_cast<int>(shape.answersFX.size());
    // The extra clip is the question at entry 0. In the message, level names run from 1 to names
    // and variant names from 0 to names - 1, because entry k names level k but variant k - 1.
    if (clips < names + 1)
        add("answersFX", std::to_string(clips) + " clips, but the question and the names of " + named + "s " +
                             (rules.deal == Deal::LevelPairs ? "1" : "0") + " to " +
                             std::to_string(rules.deal == Deal::LevelPairs ? names : names - 1) + " need " +
                             std::to_string(names + 1) + ": a picture would be presented without its name");
    // Looks only at entries that exist and that the game plays. Missing entries at the end are
    // covered by the single fault above, and empty entries beyond the last name do no harm and are
    // not reported.
    for (int k = 0; k < std::min(clips, names + 1); ++k)
        if (!shape.answersFX[static_cast<std::size_t>(k)])
            add("answersFX[" + std::to_string(k) + "]",
                k == 0 ? std::string("no clip: the question is never asked")
                       : "no clip: the name of " + std::string(named) + " " +
                             std::to_string(rules.deal == Deal::LevelPairs ? k : k - 1) + " is never spoken");

    if (rules.listenButtons) {
        const auto& looks = shape.listenButtonLooks;
        // Buttons are paired with slots by index, so there must be at least as many buttons as
        // slots. The loop below still checks each listed button, including those beyond the last
        // slot.
        if (static_cast<int>(looks.size()) < n)
            add("listenButtons", std::to_string(looks.size()) + " listen buttons for " + std::to_string(n) +
                                     " slots: each slot needs one");
        for (std::size_t i = 0; i < looks.size(); ++i)
            if (looks[i] < 2)
                add("listenButtons[" + std::to_string(i) + "]",
                    looks[i] < 0 ? std::string("is no object sequence: a listen button needs its two looks (idle, playing)")
                                 : std::to_string(looks[i]) + " looks: a listen button needs two (0 idle, 1 playing)");
    }

    const std::string next = rules.nextLevel;
    // Rules without a next level skip this check.
    if (!next.empty() && !hasScene(next))
        add("NextLevel", "the game's outro opens the scene \"" + next + "\", but there is none (looked for scenes/" + next +
                             ".json)");
    return out;
}

}  // namespace presented

namespace {

using presented::PresentedAnswerShape;

// The components of one type in one file, by object label.
std::map<std::string, const Json*> componentsByObject(const ContentChecker& checker, const char* type,
                                                      const std::string& file) {
    std::map<std::string, const Json*> out;
    // Labels are matched within one file, so an object of the same name in another file is not
    // picked up. If an object has several components of the type, emplace keeps the first. The map
    // holds pointers to JSON it does not own.
    for (const CheckedComponent& c : checker.componentsOfType(type))
        if (c.file == file) out.emplace(c.object, c.json);
    return out;
}

// The object label a "#id" reference names, or empty.
std::string referenced(const Json& ref) {
    // "#cat" gives "cat". Anything that is not a string, lacks the "#", has nothing after it or
    // contains a slash gives an empty label.
    if (!ref.is_string()) return {};
    const std::string text = ref.get<std::string>();
    if (text.size() < 2 || text[0] != '#' || text.find('/') != std::string::npos) return {};
    return text.substr(1);
}

const Json* sequenceOf(const std::map<std::string, const Json*>& sequences, const Json& ref) {
    auto it = sequences.find(referenced(ref));
    return it == sequences.end() ? nullptr : it->second;
}

// A missing field or one that is not an array gives an empty list, and entries that are not
// integers are left out.
std::vector<int> integers(const Json* j) {
    std::vector<int> out;
    if (j && j->is_array())
        for (const Json& v : *j)
            if (v.is_number_integer()) out.push_back(v.get<int>());
    return out;
}

// Builds from JSON the same shape the running game builds from its live objects, so both are
// judged by one function. References are looked up among the object sequences and sprite renderers
// of the component's own file.
PresentedAnswerShape shapeOf(const ContentChecker& checker, const CheckedComponent& c,
                             const presented::PresentedRules& rules) {
    PresentedAnswerShape shape;
    const auto sequences = componentsByObject(checker, "ObjectSequence", c.file);
    const auto sprites = componentsByObject(checker, "SpriteRenderer", c.file);
    auto childrenOf = [](const Json* sequence) -> const Json* {
        if (!sequence) return nullptr;
        auto children = sequence->find("children");
        return children != sequence->end() && children->is_array() ? &*children : nullptr;
    };
    if (const Json* answers = c.member("answers"); answers && answers->is_array())
        for (const Json& ref : *answers) {
            std::vector<std::string> variants;
            // A reference that leads to no sequence still adds a slot, with no variants, so slot
            // positions stay equal to positions in answers.
            if (const Json* children = childrenOf(sequenceOf(sequences, ref)))
                for (const Json& child : *children) {
                    std::string picture;
                    auto it = sprites.find(referenced(child));
                    if (it != sprites.end())
                        if (auto s = it->second->find("sprite"); s != it->second->end() && s->is_string()) {
                            picture = s->get<std::string>();
                            // Keeps only what follows the last slash, so "art/animals/cat" becomes
                            // "cat". Two pictures in different folders with the same last part
                            // therefore compare as equal.
                            picture = picture.substr(picture.rfind('/') == std::string::npos ? 0 : picture.rfind('/') + 1);
                        }
                    // Pushed even when no sprite was found, because the position in this list is
                    // the variant's index. Skipping a child would shift the index of every variant
                    // after it.
                    variants.push_back(picture);
                }
            shape.slots.push_back(std::move(variants));
        }
    // An entry counts as a clip only if it is a string with something in it. Whether that string
    // leads to a sound is not checked here.
    if (const Json* fx = c.member("answersFX"); fx && fx->is_array())
        for (const Json& clip : *fx) shape.answersFX.push_back(clip.is_string() && !clip.get<std::string>().empty());
    shape.correctField = rules.correctField;
    shape.correctIsList = rules.correctIsList;
    if (rules.correctIsList)
        shape.correct = integers(c.member(rules.correctField));
    else
        shape.correct = {static_cast<int>(c.number(rules.correctField, 0))};
    // A missing toAsk is read as 1 and a missing single right index as 0, while missing lists stay
    // empty.
    shape.wrong = integers(c.member("wrongIndexes"));
    shape.toAsk = static_cast<int>(c.number("toAsk", 1));
    if (const Json* buttons = c.member("listenButtons"); buttons && buttons->is_array())
        for (const Json& ref : *buttons) {
            // Three cases: a sequence with a children array gives its length, a sequence without
            // one gives 0, and a reference to no sequence gives -1, which the judgement words
            // differently from a low count.
            const Json* children = childrenOf(sequenceOf(sequences, ref));
            shape.listenButtonLooks.push_back(children ? static_cast<int>(children->size())
                                                       : (sequenceOf(sequences, ref) ? 0 : -1));
        }
    return shape;
}

}  // namespace

void presented::checkPresentedAnswerGame(const PresentedRules& rules, const CheckedComponent& c, ContentReport& report,
                                         const ContentChecker& checker) {
    const auto faults = presented::presentedAnswerFaults(
        rules, shapeOf(checker, c, rules), [&checker](const std::string& scene) { return checker.hasScene(scene); });
    // The game component's own field is put in front, so the report shows the full path to the
    // faulty entry.
    for (const presented::GameFault& f : faults) report.error(c.file, c.object, c.field + "." + f.field, f.message);
    // A game that ends after its star burst ends at once, and without stars, when it has
    // none or the burst cannot tell when it is done.
    if (rules.ending == presented::Ending::StarsAtPick || rules.ending == presented::Ending::StarsAtCentre) {
        const Json* stars = c.member("starFX");
        if (!stars || !stars->is_string()) {
            report.warning(c.file, c.object, c.field + ".starFX",
                           "no star burst: the right answer ends the game without one");
        } else if (stars->get<std::string>().rfind("@", 0) == 0) {
            // "@Stars" leads to templates/Stars.json. One ParticleSystemCleaner anywhere in that
            // file satisfies the check. References in another form are not examined further.
            const std::string file = "templates/" + stars->get<std::string>().substr(1) + ".json";
            bool cleaner = false;
            for (const CheckedComponent& k : checker.componentsOfType("ParticleSystemCleaner"))
                cleaner |= k.file == file;
            if (!cleaner)
                report.warning(c.file, c.object, c.field + ".starFX",
                               "the star burst " + stars->get<std::string>() +
                                   " has no ParticleSystemCleaner, so its end cannot be told: the game ends "
                                   "at once, without stars");
        }
    }
    // Required whatever the ending in the rules, unlike the star burst.
    if (!checker.hasScene("GameOutro"))
        report.error(c.file, c.object, c.field, "the game ends in its outro, but there is no scene \"GameOutro\"");
}
