#pragma once
// The scene a game names as its NextLevel when it belongs to the chapter play-list: when the
// scene is up (its loading screen gone), the play-list moves on to the entry after the current
// one and starts it, walking past markers, which start nothing. Without a current chapter it
// warns and opens the main interface.

#include "platform/core/Component.h"
#include "platform/routine/Routine.h"

class PlayListHandBack : public platform::Component {
    PLATFORM_COMPONENT(PlayListHandBack)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("Starts the play-list's next entry when its scene (\"PlayListNext\") opens.");}

protected:
    void start() override;

private:
    static platform::Routine handBack(PlayListHandBack* self);
    void moveOn();
};
