/*
 * Polls the mouse buttons on every update and, on a press, loads the scene named in the static
 * NextLevel.
 */
#include "minigames/GameOutro.h"

#include "navigation/Navigator.h"
#include "platform/input/Input.h"

void GameOutro::update() {
    using platform::Input;
    if (!Input::getMouseButtonDown(0) && !Input::getMouseButtonDown(1)) return;
    Navigator& navigator = Navigator::getInstance();
    // Presses are ignored while a scene name is pending.
    if (!navigator.sceneToLoad().empty()) return;
    const std::string& next = NextLevel.get();
    navigator.LoadLevel(next.empty() ? "Interface" : next);
}
