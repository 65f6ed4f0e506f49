#include "comicbook/ComicBookSlide.h"

#include <limits>

#include "comicbook/actions/QuestionAction.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace ComicBook {

namespace {

std::string nameOf(const ComicBookAction& a) { return a.sceneObject().name(); }

}  // namespace

ComicBookAction* ComicBookSlide::actionAt(int index) const {
    if (index < 0 || index >= static_cast<int>(actions.size())) return nullptr;
    return actions[static_cast<std::size_t>(index)].get();
}

void ComicBookSlide::Init() {
    // The skip continues after a group through Index, so it must be the place in this list.
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (auto* a = actions[i].get()) a->Index = static_cast<std::int32_t>(i);
    for (auto& ref : actions)
        if (auto* a = ref.get()) a->Init();
}

std::vector<ComicBookSlide::Problem> ComicBookSlide::findProblems() {
    std::vector<Problem> found;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        ComicBookAction* a = actions[i].get();
        if (!a) {
            found.push_back({static_cast<int>(i), "",
                             "Action " + std::to_string(i) + " of " + sceneObject().name() + " is missing."});
            continue;
        }
        std::string answer = a->SanityCheck();
        if (answer != ComicBookAction::SANE)
            found.push_back({static_cast<int>(i), a->ActionTag, nameOf(*a) + " Failed sanity check because: " + answer});
    }
    std::int32_t last = std::numeric_limits<std::int32_t>::min();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        ComicBookAction* a = actions[i].get();
        if (!a) continue;
        const std::int32_t g = a->SkipGroup();
        if (g >= last) {
            last = g;
        } else if (g != -1) {
            found.push_back({static_cast<int>(i), a->ActionTag,
                             "Failed sanity check. Skip Group must be incremental, " + nameOf(*a) + " has SkipGroupd " +
                                 std::to_string(g) + " while action before it had " + std::to_string(last)});
        }
    }
    return found;
}

bool ComicBookSlide::CheckActions() {
    if (checked_) return sane_;
    checked_ = true;
    problems_ = findProblems();
    for (const Problem& p : problems_) {
        // The place goes after the message, so that the message itself reads as authors know it.
        platform::Log::error(p.message + " [slide '" + sceneObject().name() + "', action " + std::to_string(p.index) +
                             ", tag '" + p.tag + "']");
    }
    sane_ = problems_.empty();
    return sane_;
}

void ComicBookSlide::StartActions() {
    if (!CheckActions()) return;
    CurrentActionIndex = 0;
    running_ = true;
    if (actions.empty()) {
        // Nothing to play: the story goes on rather than stopping on an empty page.
        platform::Log::warning(sceneObject().name() + " has no actions; it is complete at once.");
        running_ = false;
        SlideComplete.raise(*this);
        return;
    }
    ProccessCurrentAction();
}

void ComicBookSlide::ProccessCurrentAction() {
    ComicBookAction* a = actionAt(CurrentActionIndex);
    if (!a) return;  // the check refuses missing actions; one destroyed since then ends the slide here
    platform::Log::info("Starting action:" + nameOf(*a));
    a->DoAction();
    if (a->WaitToFinishBeforeNextAction) {
        // An action that signalled its end inside DoAction would otherwise leave the slide
        // waiting for ever.
        if (a->isComplete) {
            MoveToNextAction();
            return;
        }
        platform::Ref<ComicBookSlide> self(this);
        a->ActionComplete.add(this, [self](ComicBookAction&) {
            if (auto* s = self.get()) s->MoveToNextAction();
        });
    } else {
        MoveToNextAction();
    }
}

void ComicBookSlide::MoveToNextAction() {
    if (!running_) return;
    CurrentActionIndex += 1;
    if (CurrentActionIndex < static_cast<std::int32_t>(actions.size())) {
        ProccessCurrentAction();
    } else {
        running_ = false;
        SlideComplete.raise(*this);
    }
}

void ComicBookSlide::DoSkipAction() {
    // A slide that failed its check, has not started or has completed has no group to skip.
    ComicBookAction* current = running_ ? actionAt(CurrentActionIndex) : nullptr;
    if (!current) return;
    const std::int32_t g = current->SkipGroup();
    if (g == -1) {
        platform::Log::info("Current action has skipGroup -1, will not skip anything");
        return;
    }
    platform::Log::info("Calling skip for SkipGroup: " + std::to_string(g));
    const std::int32_t startIndex = CurrentActionIndex;
    for (auto& ref : actions) {
        ComicBookAction* a = ref.get();
        if (!a || a->SkipGroup() != g) continue;
        platform::Log::info("Calling skip for: " + sceneObject().name() + " - " + nameOf(*a));
        if (dynamic_cast<Actions::QuestionAction*>(a)) {
            platform::Log::info("Gound QuestionAction that cannot be skipped, stoping!");
            if (a->Index > startIndex) {
                // The members before the question are finished and no longer drive the slide:
                // go on with the question itself, or the page would wait for ever.
                CurrentActionIndex = a->Index - 1;
                MoveToNextAction();
            } else {
                // The running action still drives the slide; keep its place.
                CurrentActionIndex = startIndex;
            }
            return;
        }
        a->ActionComplete.removeOwner(this);
        a->ForceFinish();
        CurrentActionIndex = a->Index;
    }
    MoveToNextAction();
}

}  // namespace ComicBook
