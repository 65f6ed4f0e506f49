#pragma once
// Scales a scene object from the local scale startVector to endVector, as TransformAction says.

#include "comicbook/actions/TransformAction.h"

namespace ComicBook::Actions {

class ScaleAction : public TransformAction {
    PLATFORM_COMPONENT(ScaleAction)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("A comic-book action: scales an object between two local scales.");
        describeTransformFields<ScaleAction>(f);
    }

protected:
    void applyStart(platform::Transform& target) override;
    platform::Tween makeTween(platform::Transform& target) override;
};

}  // namespace ComicBook::Actions
