#pragma once
// A module of the engine that takes part in the frame (input, physics, UI, tweens, rendering).
// Systems run in the order they were added to the engine.

namespace platform {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void pollInput() {}
    virtual void physicsStep(double /*fixedDelta*/) {}
    virtual void uiEvents() {}
    virtual void advanceTweens(double /*deltaTime*/) {}
    virtual void render() {}
    // The active scene's objects are about to be destroyed for a scene change.
    virtual void sceneUnloading() {}
    // Asked by the frame loop whether the program should end (a closed window).
    virtual bool quitRequested() const { return false; }
};

}  // namespace platform
