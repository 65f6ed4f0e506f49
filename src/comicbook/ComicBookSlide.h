#pragma once
// One page of a comic book: its actions run in list order, one after another, or side by side
// where an action does not wait (WaitToFinishBeforeNextAction false). A click skips the running
// skip group. See ComicBookAction.h for how a slide is written in a scene file.

#include <cstdint>
#include <string>
#include <vector>

#include "comicbook/ComicBookAction.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace ComicBook {

class ComicBookSlide : public platform::Component {
    PLATFORM_COMPONENT(ComicBookSlide)
public:
    using SlideCompleteDeleage = platform::Event<ComicBookSlide&>;

    // The actions, in play order.
    std::vector<platform::Ref<ComicBookAction>> actions;
    // The action being run; the number of actions once the slide is complete.
    std::int32_t CurrentActionIndex = 0;
    // Raised once, when the last action has been started and the slide's wait is over.
    SlideCompleteDeleage SlideComplete;

    // One fault the sanity check found: the action's place in the list, its tag and what is
    // wrong.
    struct Problem {
        int index;
        std::string tag;
        std::string message;
    };

    // Gives every action its place in the list, then calls Init on each, in order.
    void Init();
    // Checks the slide (once; later calls give the same verdict) and, when it is sound, starts
    // its first action. A slide that fails starts nothing and never completes.
    void StartActions();
    // Skips the current skip group: ends its members, passes over the actions between them and
    // goes on after the last member.
    void DoSkipAction();

    // Runs the sanity and skip-group checks once, logging each fault; true when the slide may
    // play. The scene runs it for every slide when it starts.
    bool CheckActions();
    // The faults of the slide's actions as they stand, without logging: what CheckActions
    // logs, and what `magazine --check` reports.
    std::vector<Problem> findProblems();
    // The faults the check found (empty before it ran or when there were none).
    const std::vector<Problem>& problems() const { return problems_; }
    // Whether the slide has been started and has not yet completed.
    bool running() const { return running_; }

    template <class F>
    static void describeFields(F& f) {
        f.purpose("One slide of a comic book: its actions, in play order.");
        f.field("actions", &ComicBookSlide::actions);
    }

private:
    void ProccessCurrentAction();
    void MoveToNextAction();
    ComicBookAction* actionAt(int index) const;

    bool checked_ = false;
    bool sane_ = false;
    bool running_ = false;
    std::vector<Problem> problems_;
};

}  // namespace ComicBook
