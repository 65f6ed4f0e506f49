/*
 * Supplies the position steps for TransformAction: placing the target at startVector and building
 * the tween to endVector.
 */
#include "comicbook/actions/MoveAction.h"

#include "platform/core/Transform.h"

namespace ComicBook::Actions {

void MoveAction::applyStart(platform::Transform& target) { target.setPosition(startVector); }

platform::Tween MoveAction::makeTween(platform::Transform& target) {
    return platform::tween::move(target, endVector, LengthPerLoop);
}

}  // namespace ComicBook::Actions
