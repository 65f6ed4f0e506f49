#pragma once
// Opens a comic book from a menu. A numeric button is named a word and its chapter number
// ("cap1"): a click makes that chapter current and runs its current entry. Otherwise a click
// loads the scene of the button's name followed by "1". Clicks while a scene load is pending
// are ignored.

#include "input/MouseEventType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class MouseEventSystem;

namespace ComicBook {

class ComicBookButton : public platform::Component {
    PLATFORM_COMPONENT(ComicBookButton)
public:
    bool isNumeric = true;
    platform::Ref<MouseEventSystem> mouseEventSystem;

    void HandleClick(platform::SceneObject* target, MouseEventType type);

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Opens a comic book from a menu; one named \"cap<N>\" runs chapter N's current entry.");
        f.field("isNumeric", &ComicBookButton::isNumeric);
    }

protected:
    void start() override;
};

}  // namespace ComicBook
