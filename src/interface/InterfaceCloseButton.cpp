/*
 * Asks the engine to quit with code 0 on a click on its object or when Escape goes down. Its start
 * does wiring like that of InterfaceButton::onCreate but without the test for a UI image, so an
 * object with an image gets a mouse event system too.
 */
#include "interface/InterfaceCloseButton.h"

#include "input/MouseEventProccessor.h"
#include "input/MouseEventSystem.h"
#include "input/SceneObjectExtension.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

void InterfaceCloseButton::CloseApp() {
    platform::Log::info("Closing the application.");
    platform::Engine::current().quit(0);
}

void InterfaceCloseButton::start() {
    auto& events = GetOrAddComponent<MouseEventSystem>(sceneObject());
    MouseEventProccessor::Instance().captureMouseMouveEvents = true;
    events.MouseEvent.add(this, [](platform::SceneObject*, MouseEventType type) {
        if (type == MouseEventType::CLICK) CloseApp();
    });
}

void InterfaceCloseButton::update() {
    if (platform::Input::getKeyDown(platform::KeyCode::Escape)) CloseApp();
}
