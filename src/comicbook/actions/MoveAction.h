#pragma once
// Moves a scene object's world position from startVector to endVector (without snapping to
// whole units), as TransformAction says.

#include "comicbook/actions/TransformAction.h"

namespace ComicBook::Actions {

class MoveAction : public TransformAction {
    PLATFORM_COMPONENT(MoveAction)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("A comic-book action: moves an object from one world position to another.");
        describeTransformFields<MoveAction>(f);
    }

protected:
    void applyStart(platform::Transform& target) override;
    platform::Tween makeTween(platform::Transform& target) override;
};

}  // namespace ComicBook::Actions
