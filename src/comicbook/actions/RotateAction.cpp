/*
 * Supplies the two rotation steps TransformAction calls: setting the start angles, then building
 * the tween from there to endVector.
 */
#include "comicbook/actions/RotateAction.h"

#include "platform/core/Transform.h"

namespace ComicBook::Actions {

void RotateAction::applyStart(platform::Transform& target) { target.setEulerAngles(startVector); }

platform::Tween RotateAction::makeTween(platform::Transform& target) {
    return platform::tween::rotate(target, endVector, LengthPerLoop, rotationMode);
}

}  // namespace ComicBook::Actions
