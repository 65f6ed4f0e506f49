/*
 * Sets the target's active flag and reports completion from a routine at the end of the frame.
 */
#include "comicbook/actions/ActivateGOAction.h"

namespace ComicBook::Actions {

platform::Routine ActivateGOAction::completeAtEndOfFrame(ActivateGOAction* self) {
    co_yield platform::waitEndOfFrame();
    self->DispatchComplete();
}

float ActivateGOAction::DoAction() {
    if (target) target->setActive(EndState);
    startRoutine(completeAtEndOfFrame(this));
    return 0;
}

std::string ActivateGOAction::SanityCheck() { return target ? std::string(SANE) : kNoTarget; }

// Dispatches no completion: DoSkipAction removes its handler first and advances the slide itself.
void ActivateGOAction::ForceFinish() {
    if (target) target->setActive(EndState);
}

}  // namespace ComicBook::Actions
