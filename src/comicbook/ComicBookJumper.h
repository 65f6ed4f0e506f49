#pragma once
// Hands control back to the chapter play-list when a comic book without a next scene ends: the
// first LastSceneFinished moves the current chapter on to its next entry; later ones do nothing.
// With no current chapter (the book opened on its own) it warns and goes back to "Interface".

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ComicBook {

class ComicBookScene;

class ComicBookJumper : public platform::Component {
    PLATFORM_COMPONENT(ComicBookJumper)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("Hands control back to the chapter's play-list when a comic book without a nextScene ends.");
    }

    platform::Ref<ComicBookScene> scene;
    bool doneScene = false;

    // What the end of the book does, once.
    void OnLastSceneFinished();

protected:
    void start() override;
};

}  // namespace ComicBook
