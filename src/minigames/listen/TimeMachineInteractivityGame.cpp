/*
 * Repeats each look change of an answer on the machine at the same index, after the base class has
 * handled the answer itself.
 */
#include "minigames/listen/TimeMachineInteractivityGame.h"

#include "minigames/listen/ListenAndChooseFaults.h"
#include "platform/render/SpriteEffects.h"

std::vector<std::string> TimeMachineInteractivityGame::contentFaults() const {
    auto faults = ListenAndChooseInteractivityGame::contentFaults();
    // The look methods index TimeMachines unchecked, so a different count or a single null entry
    // is a fault: with 3 machines for 4 answers, index 3 would be out of range.
    bool missing = TimeMachines.size() != AnswersSequence.size();
    for (const auto& m : TimeMachines) missing |= !m;
    if (missing)
        faults.push_back("field 'TimeMachines': " + ListenAndChooseFaults::timeMachinesForAnswers(
                                                        TimeMachines.size(), AnswersSequence.size()));
    return faults;
}

void TimeMachineInteractivityGame::showWrong(std::size_t i) {
    ListenAndChooseInteractivityGame::showWrong(i);
    platform::SpriteEffects::addGrayscale(*TimeMachines[i]);
}

void TimeMachineInteractivityGame::showRight(std::size_t i) {
    ListenAndChooseInteractivityGame::showRight(i);
    TimeMachines[i]->setActive(true);
    platform::SpriteEffects::addFrozen(*TimeMachines[i]);
}

// Only the grey is undone: the active state and frozen look set by showRight stay.
void TimeMachineInteractivityGame::restore(std::size_t i) {
    ListenAndChooseInteractivityGame::restore(i);
    platform::SpriteEffects::removeGrayscale(*TimeMachines[i]);
}
