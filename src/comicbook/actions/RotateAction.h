#pragma once
// Turns a scene object from the Euler angles startVector to endVector (degrees, in the world),
// the way rotationMode says: the shortest way, beyond 360 degrees, or adding the angles around
// the world's or the object's own axes. See TransformAction.

#include "comicbook/actions/TransformAction.h"
#include "platform/tween/Tween.h"

namespace ComicBook::Actions {

class RotateAction : public TransformAction {
    PLATFORM_COMPONENT(RotateAction)
public:
    platform::RotateMode rotationMode = platform::RotateMode::Fast;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A comic-book action: turns an object between two sets of Euler angles (degrees, in the world).");
        describeTransformFields<RotateAction>(f);
        f.field("rotationMode", &RotateAction::rotationMode);
    }

protected:
    void applyStart(platform::Transform& target) override;
    platform::Tween makeTween(platform::Transform& target) override;
};

}  // namespace ComicBook::Actions
