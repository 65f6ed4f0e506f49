#pragma once
// The base of the comic-book actions that animate a transform from a start state to an end state
// (MoveAction: world position; RotateAction: Euler angles; ScaleAction: local scale). With
// moveToStartOnPlay the target takes its start state when the scene starts, so that it already
// stands there while earlier slides play; otherwise when the action starts. The action ends when
// its tween ends; a skip makes the tween jump to its end, also one that has not started yet.

#include <string>

#include "comicbook/ComicBookAction.h"
#include "comicbook/actions/TweenSettings.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vec3.h"

namespace ComicBook::Actions {

class TransformAction : public ComicBookAction, public TweenSettings {
public:
    // The object whose transform is animated.
    platform::Ref<platform::SceneObject> ObjectToAnimate;
    bool moveToStartOnPlay = true;
    platform::Vec3 startVector{};
    platform::Vec3 endVector{};

    // The start state now, when moveToStartOnPlay is set.
    void Init() override;
    // The start state now unless Init gave it; then the tween. Returns the length of all passes
    // (the delay not counted; infinite for endless loops).
    float DoAction() override;
    // SANE, or why the action cannot run: it would loop for ever while the slide waits, or it
    // has nothing to animate.
    std::string SanityCheck() override;
    void ForceFinish() override;

    // The answer when ObjectToAnimate is not set.
    static constexpr const char* kNoTarget = "ObjectToAnimate is not set, there is nothing to animate!";

    template <class Self, class F>
    static void describeTransformFields(F& f) {
        ComicBookAction::describeFields(f);
        f.field("ObjectToAnimate", &Self::ObjectToAnimate);
        f.field("moveToStartOnPlay", &Self::moveToStartOnPlay)
            .note("true: the object stands at its start state from the scene's start, not only from the action's");
        f.field("startVector", &Self::startVector)
            .note("the start state: a world position for MoveAction, Euler degrees for RotateAction, a local scale for ScaleAction");
        f.field("endVector", &Self::endVector)
            .note("the end state, in the same terms as startVector");
        TweenSettings::describeTweenFields<Self>(f);
    }

protected:
    // Puts the target in the start state (`startVector` read the subclass's way).
    virtual void applyStart(platform::Transform& target) = 0;
    // The tween from the current state to `endVector` over one pass.
    virtual platform::Tween makeTween(platform::Transform& target) = 0;
};

}  // namespace ComicBook::Actions
