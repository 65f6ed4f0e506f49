#pragma once
// The continue / restart pair shown after a game: continue opens the chapter screen, restart the
// game whose outro was shown last ("cap" + chapter number + "game" + game number).

#include "input/MouseEventType.h"
#include "platform/core/Component.h"
#include "platform/core/EngineOwned.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class GameControl : public platform::Component {
    PLATFORM_COMPONENT(GameControl)
public:
    platform::Ref<platform::SceneObject> continueButton, restartButton;
    // Set by the screen that shows a game's outro (chapter counted from 1).
    static inline platform::EngineOwned<int, struct GameControlCap> lastOutroCapIndex;
    static inline platform::EngineOwned<int, struct GameControlGame> lastOutroGameIndex;

    void doContinueClick(platform::SceneObject* target, MouseEventType type);
    void doRestartClick(platform::SceneObject* target, MouseEventType type);

    template <class F>
    static void describeFields(F& f) {
        f.purpose("The continue and restart buttons shown after a game.");
        f.field("continueButton", &GameControl::continueButton);
        f.field("restartButton", &GameControl::restartButton);
    }

protected:
    void onCreate() override;
};
