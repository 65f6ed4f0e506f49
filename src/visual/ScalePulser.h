#pragma once
// Makes its object throb: the local scale grows by an amount and shrinks back, over and over,
// until endPulsating puts the scale back as it was when the component came to life.

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"

class ScalePulser : public platform::Component {
    PLATFORM_COMPONENT(ScalePulser)
public:
    // Seconds of one full pulse (up and down).
    float defaultDuration = 1;
    // What is added to the scale at the top of a pulse.
    platform::Vec3 defaultScaleAmount{0.1f, 0.1f, 0};
    // The local scale the object had when the component came to life.
    platform::Vec3 oldScale{1, 1, 1};
    // Pulsing is on.
    bool isShaking = false;
    // The scale tween in progress.
    platform::Tween pulsating;

    // Starts pulsing with defaultScaleAmount and defaultDuration.
    void startPulsating() { startPulsating(defaultScaleAmount, defaultDuration); }
    // Starts pulsing by `scaleAmount` over `duration` seconds a pulse (a pulse in progress
    // gives way to the new one).
    void startPulsating(platform::Vec3 scaleAmount, float duration);
    // Stops pulsing and puts the initial scale back at once.
    void endPulsating();

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Makes its object throb: its scale grows and shrinks back, over and over.");
        f.field("defaultDuration", &ScalePulser::defaultDuration);
        f.field("defaultScaleAmount", &ScalePulser::defaultScaleAmount);
    }

protected:
    void onCreate() override;

private:
    static platform::Routine pulse(ScalePulser* self, platform::Vec3 amount, float duration);
    platform::RoutineHandle routine_;
};
