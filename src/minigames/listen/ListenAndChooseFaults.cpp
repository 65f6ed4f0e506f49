/*
 * Builds the message texts for content faults, so that the content check and the running game word
 * the same fault alike. The functions only put numbers and names into sentences; deciding whether
 * there is a fault, and adding the field it belongs to, is left to the callers.
 */
#include "minigames/listen/ListenAndChooseFaults.h"

namespace ListenAndChooseFaults {

namespace {
std::string n(std::size_t v) { return std::to_string(v); }
}  // namespace

std::string answersForVariants(std::size_t answers, std::size_t variants) {
    return n(answers) + " answer objects for " + n(variants) +
           " variants: every variant must be on screen once, one answer object each";
}

std::string dealtAnswersForVariants(std::size_t answers, std::size_t variants) {
    return n(answers) + " answer objects for " + n(variants) +
           " variants: a round shows each answer object a different variant, so it needs at least one answer "
           "object and no more than the variants";
}

std::string nothingToAsk() { return "no answers: the game has nothing to ask and cannot end"; }

// The variant counts from 0, so with four variants and three clips the text names variant 3 (3
// clips).
std::string missingNameClip(std::size_t variant, std::size_t clips) {
    return "no name clip for variant " + n(variant) + " (" + n(clips) +
           " clips): its round would name nothing for the child to find";
}

// The order of the children matters: ListenAndChooseRounds::update() shows child 0 at rest and
// child 1 while pressed.
std::string relistenWithoutLooks(std::size_t children) {
    return "the listen-again button has " + n(children) +
           " children; it needs two: its normal look (child 0) and its pressed look (child 1)";
}

std::string noRelistenButton() { return "no listen-again button: the child could not hear the name again"; }

// The detail is a finished phrase from the caller, such as "2 variants, not 3".
std::string variantsDiffer(std::size_t answer, const std::string& detail) {
    return "answer object " + n(answer) + " does not show the same variants as answer object 0 (" + detail +
           "): a variant could be asked for that is not on screen";
}

std::string notASequence() { return "not an object with an ObjectSequence: it has no variants to show"; }
std::string noObject() { return "no answer object: the game cannot show all its pictures"; }
std::string noCollider() { return "no 2D collider: the picture can never be clicked"; }
// The end of the burst is what leads to starsDone(), which starts the next round or the outro.
std::string noStars() {
    return "no star burst: the next round starts when the stars are done, so the game would stall";
}

std::string timeMachinesForAnswers(std::size_t machines, std::size_t answers) {
    return n(machines) + " time machines for " + n(answers) + " answer objects: each answer needs its own";
}

std::string levelIsNoScene(const std::string& level) {
    return "the game opens \"" + level +
           "\" after its outro, but there is no scene of that name (looked for scenes/" + level + ".json)";
}

}  // namespace ListenAndChooseFaults
