/*
 * Ties the shared round logic to a list of objects in which an answer's position is also its
 * variant number. The content check comes first, because naming and subscribing index and
 * dereference the list unguarded.
 */
#include "minigames/listen/MeryatumFamilyTree.h"

#include "input/MouseEventSystem.h"
#include "input/SceneObjectExtension.h"
#include "minigames/listen/ListenAndChooseFaults.h"
#include "platform/physics/Collider2D.h"

namespace Faults = ListenAndChooseFaults;

std::string MeryatumFamilyTree::variantName(int variant) const {
    return AnswersSequence[static_cast<std::size_t>(variant)]->name();
}

std::vector<std::string> MeryatumFamilyTree::contentFaults() const {
    std::vector<std::string> faults;
    if (AnswersSequence.empty()) return {"field 'AnswersSequence': " + Faults::nothingToAsk()};
    for (std::size_t i = 0; i < AnswersSequence.size(); ++i) {
        const std::string field = "field 'AnswersSequence[" + std::to_string(i) + "]': ";
        if (!AnswersSequence[i])
            faults.push_back(field + Faults::noObject());
        else if (!AnswersSequence[i]->getComponent<platform::Collider2D>())
            faults.push_back(field + Faults::noCollider());
    }
    // The shared checks are added only when every entry has an object and a collider, so a null
    // answer is reported here and not handed on to them.
    if (!faults.empty()) return faults;
    auto common = ListenAndChooseRounds::contentFaults();
    faults.insert(faults.end(), common.begin(), common.end());
    return faults;
}

void MeryatumFamilyTree::dealAndSubscribe() {
    // Each handler holds a Ref, tested at every click, and its own copy of i, since answerClicked
    // knows an answer by its position.
    platform::Ref<ListenAndChooseRounds> self(this);
    for (std::size_t i = 0; i < AnswersSequence.size(); ++i)
        GetOrAddComponent<MouseEventSystem>(*AnswersSequence[i])
            .MouseEvent.add(this, [self, i](platform::SceneObject*, MouseEventType type) {
                if (self) self->answerClicked(i, type);
            });
}
