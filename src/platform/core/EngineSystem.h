#pragma once
// A module of the engine that takes part in the frame (input, physics, UI, tweens, rendering).
// Systems run in the order they were added to the engine; the engine calls every function on
// the frame thread, and an exception from one is logged and ends that call only.

namespace platform {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Reads the frame's input, first thing after the clock.
    virtual void pollInput() {}
    // Advances the physics by one fixed step, after the components' fixed updates.
    virtual void physicsStep(double /*fixedDelta*/) {}
    // Delivers pointer and UI events, after the pending starts.
    virtual void uiEvents() {}
    // Resumes the system's own waits on game time, right after the routines.
    virtual void resumeWaits() {}
    // Advances tweens by the frame's game time, after the routines.
    virtual void advanceTweens(double /*deltaTime*/) {}
    // Draws the frame, after the deferred destroys.
    virtual void render() {}
    // The active scene's objects are about to be destroyed for a scene change.
    virtual void sceneUnloading() {}
    // Asked by the frame loop whether the program should end (a closed window).
    virtual bool quitRequested() const { return false; }
};

}  // namespace platform
