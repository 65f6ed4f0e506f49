#include "comicbook/actions/WaitAction.h"

namespace ComicBook::Actions {

platform::Routine WaitAction::DoWait(WaitAction* self, float seconds) {
    // The routine stops with its host, so `self` outlives every step.
    co_yield platform::waitSeconds(seconds);
    self->done = true;
}

float WaitAction::DoAction() {
    done = false;
    currentR = startRoutine(DoWait(this, Length));
    return Length;
}

void WaitAction::OnFrame() {
    if (!done) return;
    done = false;
    DispatchComplete();
}

std::string WaitAction::SanityCheck() { return std::string(SANE); }

void WaitAction::ForceFinish() {
    stopRoutine(currentR);
    currentR = {};
    done = false;
}

}  // namespace ComicBook::Actions
