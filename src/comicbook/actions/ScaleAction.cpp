/*
 * Supplies the scale steps for TransformAction, which has the start scale set before it asks for
 * the tween to endVector.
 */
#include "comicbook/actions/ScaleAction.h"

#include "platform/core/Transform.h"

namespace ComicBook::Actions {

void ScaleAction::applyStart(platform::Transform& target) { target.setLocalScale(startVector); }

platform::Tween ScaleAction::makeTween(platform::Transform& target) {
    return platform::tween::scale(target, endVector, LengthPerLoop);
}

}  // namespace ComicBook::Actions
