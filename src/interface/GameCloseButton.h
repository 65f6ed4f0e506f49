#pragma once
// The close button of a game (and Escape): once, never while a scene loads, the play-list steps
// back to the entry before the game and the chapter screen opens on it.

#include "input/MouseEventType.h"
#include "platform/core/Component.h"

class GameCloseButton : public platform::Component {
    PLATFORM_COMPONENT(GameCloseButton)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("The close button of a game (and Escape): back to the chapter screen on the entry before the game.");
    }

    bool canExit = true;

    void handleCloseGame(platform::SceneObject* target, MouseEventType type);
    virtual void doExit();

protected:
    void start() override;
    void update() override;
};
