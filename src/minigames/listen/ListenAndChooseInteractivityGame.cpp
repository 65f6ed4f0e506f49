/*
 * Plays the family's rounds with object sequences as answers: an answer shows the variant its
 * current child stands for. It supplies the answer objects, looks, names and round count that
 * ListenAndChooseRounds asks for. contentFaults() must find nothing before the game is dealt,
 * because dealing and subscribing read the entries without testing them. dealAndSubscribe() then
 * spreads the variants over the answers and connects their clicks to answerClicked().
 */
#include "minigames/listen/ListenAndChooseInteractivityGame.h"

#include "input/SceneObjectExtension.h"
#include "input/SequenceMouseEvent.h"
#include "minigames/listen/ListenAndChooseFaults.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace Faults = ListenAndChooseFaults;

platform::SceneObject* ListenAndChooseInteractivityGame::answerObject(std::size_t i) const {
    return AnswersSequence[i] ? &AnswersSequence[i]->sceneObject() : nullptr;
}

platform::SceneObject* ListenAndChooseInteractivityGame::answerLook(std::size_t i) const {
    return AnswersSequence[i] ? AnswersSequence[i]->CurrentChild() : nullptr;
}

// Answer 0 speaks for all, as contentFaults() demands the same number of children from the others.
// Four children mean four rounds; a missing answer 0 gives 0.
int ListenAndChooseInteractivityGame::roundCount() const {
    return AnswersSequence.empty() || !AnswersSequence[0]
               ? 0
               : static_cast<int>(AnswersSequence[0]->children.size());
}

bool ListenAndChooseInteractivityGame::shows(std::size_t i, int variant) const {
    return AnswersSequence[i] &&
           AnswersSequence[i]->CurrentChildIndex() == static_cast<std::uint32_t>(variant);
}

// Needs an answer 0; a child that is missing falls back to a text such as "variant 3".
std::string ListenAndChooseInteractivityGame::variantName(int variant) const {
    const auto& first = AnswersSequence[0]->children;
    const auto k = static_cast<std::size_t>(variant);
    return k < first.size() && first[k] ? first[k]->name() : "variant " + std::to_string(variant);
}

namespace {
// A missing object, renderer or sprite gives an empty name, so two such variants compare as equal.
std::string spriteOf(const platform::SceneObject* o) {
    if (!o) return {};
    auto* r = o->getComponent<platform::SpriteRenderer>();
    return r && r->sprite ? r->sprite->name : std::string();
}
}  // namespace

std::vector<std::string> ListenAndChooseInteractivityGame::contentFaults() const {
    std::vector<std::string> faults;
    auto fault = [&](const std::string& field, const std::string& message) {
        faults.push_back("field '" + field + "': " + message);
    };
    if (AnswersSequence.empty() || roundCount() == 0) {
        fault("AnswersSequence", Faults::nothingToAsk());
        return faults;
    }
    for (std::size_t i = 0; i < AnswersSequence.size(); ++i) {
        const std::string field = "AnswersSequence[" + std::to_string(i) + "]";
        if (!AnswersSequence[i]) {
            fault(field, Faults::noObject());
            // Leaves at once, since the tests that follow would dereference the empty entry.
            return faults;
        }
        if (!AnswersSequence[i]->sceneObject().getComponent<platform::Collider2D>())
            fault(field, Faults::noCollider());
        const auto& mine = AnswersSequence[i]->children;
        const auto& first = AnswersSequence[0]->children;
        if (mine.size() != first.size()) {
            fault(field, Faults::variantsDiffer(i, std::to_string(mine.size()) + " variants, not " +
                                                       std::to_string(first.size())));
            // With unequal lengths the comparison by position below could run past the end of
            // answer 0's children.
            continue;
        }
        for (std::size_t k = 0; k < mine.size(); ++k)
            if (spriteOf(mine[k].get()) != spriteOf(first[k].get())) {
                fault(field, Faults::variantsDiffer(i, "variant " + std::to_string(k) + " is \"" +
                                                           spriteOf(mine[k].get()) + "\", not \"" +
                                                           spriteOf(first[k].get()) + "\""));
                break;
            }
    }
    const std::size_t variants = static_cast<std::size_t>(roundCount());
    // Three answers with five variants are a fault here unless everyVariantOnScreen() returns
    // false; then only more answers than variants are.
    if (everyVariantOnScreen() ? AnswersSequence.size() != variants : AnswersSequence.size() > variants)
        fault("AnswersSequence", everyVariantOnScreen()
                                     ? Faults::answersForVariants(AnswersSequence.size(), variants)
                                     : Faults::dealtAnswersForVariants(AnswersSequence.size(), variants));
    auto common = ListenAndChooseRounds::contentFaults();
    faults.insert(faults.end(), common.begin(), common.end());
    return faults;
}

void ListenAndChooseInteractivityGame::dealAndSubscribe() {
    // One randomizer serves all the answers, so a number dealt to one is not dealt to the next:
    // three answers may get 2, 0, 1.
    VetraUtils::GameUtil::Randomizer deal(0, roundCount() - 1, false);
    for (auto& answer : AnswersSequence) answer->setCurrentChildIndex(deal.getRandom(false));
    subscribeAnswers();
}

// Adds a handler per answer on each call, so calling it twice would deliver each click twice. The
// index is copied into the handler to tell answerClicked() which answer was hit; self is tested in
// case the game is gone by then.
void ListenAndChooseInteractivityGame::subscribeAnswers() {
    platform::Ref<ListenAndChooseRounds> self(this);
    for (std::size_t i = 0; i < AnswersSequence.size(); ++i)
        GetOrAddComponent<SequenceMouseEvent>(AnswersSequence[i]->sceneObject())
            .MouseEvent.add(this, [self, i](ObjectSequence*, MouseEventType type) {
                if (self) self->answerClicked(i, type);
            });
}
