/*
 * Completes an action, setting the flag before listeners hear of it.
 */
#include "comicbook/ComicBookAction.h"

namespace ComicBook {

void ComicBookAction::DispatchComplete() {
    isComplete = true;
    ActionComplete.raise(*this);
}

}  // namespace ComicBook
