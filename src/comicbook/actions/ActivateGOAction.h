#pragma once
// Switches a scene object on or off (EndState) and ends at the end of that frame. A skip applies
// EndState too, also to an action that never started. The end-of-frame call runs on this
// component: deactivating or destroying its object first means the action never ends.

#include <string>

#include "comicbook/ComicBookAction.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/Routine.h"

namespace ComicBook::Actions {

class ActivateGOAction : public ComicBookAction {
    PLATFORM_COMPONENT(ActivateGOAction)
public:
    platform::Ref<platform::SceneObject> target;
    // Active (true) or inactive (false).
    bool EndState = true;

    // Applies EndState; the action ends at the end of this frame. Returns 0.
    float DoAction() override;
    // SANE, or why the action cannot run: it has no object to switch.
    std::string SanityCheck() override;
    // Applies EndState.
    void ForceFinish() override;

    static constexpr const char* kNoTarget = "target is not set, there is nothing to switch on or off!";

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A comic-book action: switches an object on or off.");
        ComicBookAction::describeFields(f);
        f.field("target", &ActivateGOAction::target);
        f.field("EndState", &ActivateGOAction::EndState);
    }

private:
    static platform::Routine completeAtEndOfFrame(ActivateGOAction* self);
};

}  // namespace ComicBook::Actions
