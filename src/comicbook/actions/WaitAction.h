#pragma once
// Waits Length seconds of game time. The action ends at the first frame after the wait is over;
// a skip cancels the wait, and the action then does not end. The wait runs on this component:
// deactivating or destroying its object stops it, and the action never ends.

#include <string>

#include "comicbook/ComicBookAction.h"
#include "platform/routine/Routine.h"

namespace ComicBook::Actions {

class WaitAction : public ComicBookAction {
    PLATFORM_COMPONENT(WaitAction)
public:
    float Length = 1;

    // Set by the wait when it is over; the next frame ends the action.
    bool done = false;
    // The running wait, or an empty handle.
    platform::RoutineHandle currentR;

    // Starts the wait; returns Length.
    float DoAction() override;
    // Ends the action in the frame after the wait is over.
    void OnFrame() override;
    // Always SANE.
    std::string SanityCheck() override;
    // Stops the wait without ending the action.
    void ForceFinish() override;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A comic-book action: waits.");
        ComicBookAction::describeFields(f);
        f.field("Length", &WaitAction::Length)
            .note("seconds of game time");
    }

private:
    static platform::Routine DoWait(WaitAction* self, float seconds);
};

}  // namespace ComicBook::Actions
