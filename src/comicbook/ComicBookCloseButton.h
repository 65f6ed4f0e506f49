#pragma once
// The close buttons of a comic book: a click, while no scene load is pending, goes back to the
// home screen "Interface". ComicBookCloseButton is an interface button (it turns on the pointer
// processor's move capture); ComicBookGameCloseButton is the same click on any object.

#include "input/MouseEventType.h"
#include "interface/InterfaceButton.h"
#include "platform/core/Component.h"

namespace ComicBook {

class ComicBookCloseButton : public InterfaceButton {
    PLATFORM_COMPONENT(ComicBookCloseButton)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("The close button of a comic book: back to the home screen.");
    }

    static void HandleClick(platform::SceneObject* target, MouseEventType type);

protected:
    void start() override;
};

class ComicBookGameCloseButton : public platform::Component {
    PLATFORM_COMPONENT(ComicBookGameCloseButton)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("The close button of a game inside a comic book: back to the home screen.");
    }

protected:
    void start() override;
};

}  // namespace ComicBook
